#include <gtest/gtest.h>

#include <string>

#include "framework/storage/Base64.h"
#include "framework/storage/MD5Utils.h"

using GameFrame::Base64;
using GameFrame::MD5Utils;

namespace {

struct Md5Case {
  const char* text;
  const char* digest;
};

// The test suite of RFC 1321, appendix A.5.
TEST(MD5UtilsTest, MatchesTheReferenceSuite) {
  const Md5Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : cases) EXPECT_EQ(MD5Utils::MD5(c.text), c.digest) << "text \"" << c.text << "\"";
}

TEST(MD5UtilsTest, HashesTheUtf8BytesOfTheText) {
  // "中" is E4 B8 AD in UTF-8; the digest must be that of those three bytes.
  EXPECT_EQ(MD5Utils::MD5("\xE4\xB8\xAD"), MD5Utils::MD5(std::string("\xE4\xB8\xAD", 3)));
  EXPECT_NE(MD5Utils::MD5("\xE4\xB8\xAD"), MD5Utils::MD5("?"));
  EXPECT_EQ(MD5Utils::MD5(std::string("a\0b", 3)).size(), 32u);
}

struct B64Case {
  const char* plain;
  const char* encoded;
};

// The test vectors of RFC 4648, section 10.
TEST(Base64Test, MatchesTheReferenceVectorsBothWays) {
  const B64Case cases[] = {{"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},      {"foo", "Zm9v"},
                           {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Base64::Encode(std::string_view(c.plain)), c.encoded) << c.plain;
    auto back = Base64::Decode(c.encoded);
    ASSERT_TRUE(back.has_value()) << c.encoded;
    EXPECT_EQ(std::string(back->begin(), back->end()), c.plain) << c.encoded;
  }
}

TEST(Base64Test, RefusesMalformedText) {
  const char* bad[] = {"Zm9", "Zm9v!", "=Zm9", "Zg=a", "Zg==Zg==", "Z===", "Zm 9"};
  // "Zm 9": whitespace is skipped, which leaves the 3-character "Zm9".
  for (const char* text : bad) EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
  auto wrapped = Base64::Decode("Zm9v\r\nYmFy");
  ASSERT_TRUE(wrapped.has_value());
  EXPECT_EQ(std::string(wrapped->begin(), wrapped->end()), "foobar");
}

TEST(Base64Test, CarriesEveryByteValue) {
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  auto back = Base64::Decode(Base64::Encode(std::string_view(all)));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(std::string(back->begin(), back->end()), all);
}

}  // namespace
