#include <benchmark/benchmark.h>

#include <string>

#include "framework/storage/AES.h"
#include "framework/storage/CipherKeys.h"
#include "framework/storage/Json.h"
#include "framework/storage/MD5Utils.h"
#include "framework/storage/UserDataPrefs.h"
#include "framework/storage/XXTEAHelper.h"

using namespace GameFrame;

namespace {

// A JSON-like record of about 100 KB, the size of a large saved record.
std::string Record() {
  std::string s = "{\"items\":[";
  int i = 0;
  while (s.size() < 100 * 1024) s += "{\"id\":" + std::to_string(i++) + ",\"count\":12,\"name\":\"item\"},";
  s += "]}";
  return s;
}

// What saving a record costs: the change test, then the encryption.
void BM_SaveRecord_Md5AndXxteaEncrypt(benchmark::State& state) {
  const std::string text = Record();
  const std::string& key = CipherKeys::RecordKey();
  for (auto _ : state) {
    std::string md5 = MD5Utils::MD5(text);
    auto enc = XXTEAHelper::Encrypt(XXTEAHelper::AsBytes(text), std::string_view(key));
    benchmark::DoNotOptimize(md5);
    benchmark::DoNotOptimize(enc);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_SaveRecord_Md5AndXxteaEncrypt)->Unit(benchmark::kMillisecond);

// What loading a record costs: the decryption, then the change test of the text read.
void BM_LoadRecord_XxteaDecryptAndMd5(benchmark::State& state) {
  const std::string text = Record();
  const std::string& key = CipherKeys::RecordKey();
  auto enc = XXTEAHelper::Encrypt(XXTEAHelper::AsBytes(text), std::string_view(key));
  for (auto _ : state) {
    auto dec = XXTEAHelper::Decrypt(enc, std::string_view(key));
    std::string md5 = MD5Utils::MD5(std::string_view(reinterpret_cast<const char*>(dec->data()), dec->size()));
    benchmark::DoNotOptimize(md5);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_LoadRecord_XxteaDecryptAndMd5)->Unit(benchmark::kMillisecond);

// A server message of 8 KB (one packet of the data sender) through AES both ways.
void BM_AesMessageRoundTrip(benchmark::State& state) {
  std::string text = Record().substr(0, 8192);
  for (auto _ : state) {
    auto enc = AES::Encrypt(text, CipherKeys::DefaultMessageKey());
    auto dec = AES::Decrypt(*enc, CipherKeys::DefaultMessageKey());
    benchmark::DoNotOptimize(dec);
  }
}
BENCHMARK(BM_AesMessageRoundTrip)->Unit(benchmark::kMicrosecond);

// The options file of a long-played game (200 options) written and read back.
void BM_OptionsFileJson(benchmark::State& state) {
  UserData data;
  for (int i = 0; i < 200; ++i) {
    UserVariable v = UserVariable::BuildVariable("GF_Option_" + std::to_string(i), i);
    if (i % 3 == 0) v.StrVar = "text value " + std::to_string(i);
    v.FloatVar = 0.25f * float(i);
    data.UserDataList.push_back(v);
  }
  for (auto _ : state) {
    std::string text = Json::ToJson(data);
    auto back = Json::ToObject<UserData>(text);
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_OptionsFileJson)->Unit(benchmark::kMicrosecond);

}  // namespace
