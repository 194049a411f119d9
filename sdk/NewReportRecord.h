#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// The new-form analytics records: the class name is the event name, the
// members are the event's properties. Each class lists its members once, in
// writing order, in its kMembers table; ToJson and ClearProperties both walk
// that table and then the inherited game_name.
namespace NUVSDK {

class NewReportJsonProperties {
 public:
  virtual ~NewReportJsonProperties() = default;
  virtual void set_game_name(std::optional<std::string> name) = 0;
  // Every property but game_name becomes empty.
  virtual void ClearProperties() = 0;
  virtual std::string GetEventKey() const = 0;
  // One flat JSON object of the set properties; "" when none is set.
  virtual std::string ToJson() = 0;
};

namespace NewReport::JsonProperties {

template <class T>
struct ReportMember {
  const char* name;
  std::optional<std::string> T::*text;  // one of the two is set
  std::optional<int32_t> T::*number;
};

class NewReportJsonPropertiesBase : public NewReportJsonProperties {
 public:
  std::optional<std::string> game_name;

  void set_game_name(std::optional<std::string> name) override { game_name = std::move(name); }
  void ClearProperties() override;
  std::string GetEventKey() const override { return EventKey(); }
  std::string ToJson() override;

  // Walks the members in writing order (own members, then game_name).
  struct Visitor {
    virtual void Text(const char* name, std::optional<std::string>& value) = 0;
    virtual void Int(const char* name, std::optional<int32_t>& value) = 0;
  };
  void VisitMembers(Visitor& v) {
    VisitOwnMembers(v);
    v.Text("game_name", game_name);
  }
  virtual const char* EventKey() const = 0;

 protected:
  virtual void VisitOwnMembers(Visitor& v) = 0;
};

template <class Derived>
class ReportRecord : public NewReportJsonPropertiesBase {
 public:
  const char* EventKey() const override { return Derived::kEventKey; }

 protected:
  void VisitOwnMembers(Visitor& v) override {
    auto& self = static_cast<Derived&>(*this);
    for (const auto& m : Derived::kMembers) {
      if (m.text)
        v.Text(m.name, self.*m.text);
      else
        v.Int(m.name, self.*m.number);
    }
  }
};

// Base of the attribution records, written by the JSON object mapper.
class AFReportBaseData {
 public:
  virtual ~AFReportBaseData() = default;
  bool att = true;
  virtual std::string GetEventKey() const = 0;
  // The mapper's form: one member per public property.
  virtual std::string ToJsonObject() const { return std::string("{\"att\":") + (att ? "true" : "false") + "}"; }
};

}  // namespace NewReport::JsonProperties
}  // namespace NUVSDK
