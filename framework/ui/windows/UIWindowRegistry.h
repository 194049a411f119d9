#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace GameFrame {

class BaseUI;

// The closed table of window classes by "namespace.class": a name from data
// (pop-up registrations, activity tables) creates only a registered class.
// Registered from the registration function of the window's library:
//   GF_REGISTER_UI("MainMenu", HomeUI);
class UIWindowRegistry {
 public:
  struct Entry {
    std::string nameSpace;
    std::string className;
    std::function<std::shared_ptr<BaseUI>()> create;
  };

  template <class T>
  static void Register(const std::string& nameSpace, const std::string& className) {
    Add(std::type_index(typeid(T)), Entry{nameSpace, className, [] { return std::shared_ptr<BaseUI>(std::make_shared<T>()); }});
  }
  // Null when nothing is registered under the full name.
  static const Entry* Find(const std::string& fullName);
  static const Entry* Find(std::type_index type);
  // The entry whose class name (without namespace) is `className`; null when none.
  static const Entry* FindClass(const std::string& className);
  static size_t Count();

 private:
  static void Add(std::type_index type, Entry entry);
};

}  // namespace GameFrame

#define GF_REGISTER_UI(NAMESPACE_TEXT, CLASS) ::GameFrame::UIWindowRegistry::Register<CLASS>(NAMESPACE_TEXT, #CLASS)
