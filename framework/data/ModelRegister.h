#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace GameFrame {

class DataManagerBase;

// A data-manager class marked for a game: the pool creates it only when
// GameName equals the running game, and copies AutoSyn into its auto-sync flag.
struct ModelRegister {
  std::string GameName;
  bool AutoSyn = true;
  // Lower goes first; equal orders go by type name.
  int Order = 0;
  std::type_index Type = typeid(void);
  std::string TypeName;  // the class name without namespaces
  std::function<std::unique_ptr<DataManagerBase>()> Create;
};

// What MODEL_REGISTER declares of a class.
struct ModelAttributes {
  const char* gameName;
  bool autoSyn;
  int order;
};

namespace detail {
// "GameFrame::UserDataManager" -> "UserDataManager".
std::string SimpleTypeName(const std::type_info& type);
// The full name, namespaces joined by "." ("GameFrame.UserDataManager").
std::string FullTypeName(const std::type_info& type);
// Adds an entry to the table of registered data managers.
bool RegisterModel(ModelRegister entry);

template <class T>
bool RegisterModelType(const char* gameName, bool autoSyn, int order) {
  ModelRegister e;
  e.GameName = gameName;
  e.AutoSyn = autoSyn;
  e.Order = order;
  e.Type = typeid(T);
  e.TypeName = SimpleTypeName(typeid(T));
  e.Create = [] { return std::unique_ptr<DataManagerBase>(std::make_unique<T>()); };
  return RegisterModel(std::move(e));
}
}  // namespace detail

// Every marked class, in creation order: ascending Order, then type name
// compared byte by byte. The order is fixed whatever order the linker runs
// the registrations in, so saves and OnInit calls happen in the same order
// on every build.
std::vector<const ModelRegister*> RegisteredModels();
// The entry of a class, or null when it carries none.
const ModelRegister* FindModelRegister(std::type_index type);

}  // namespace GameFrame

// Marks a data-manager class with its game, storage flag and order; write it
// after the class, in the class's namespace (usually in its header):
//   MODEL_REGISTER(UserDataManager, "CarPark", true)
//   MODEL_REGISTER_ORDERED(LevelDataManager, "CarPark", true, 10)
// The mark only declares; the class's library adds the factory in its
// registration function with RegisterModel<UserDataManager>(), reached from
// the program's one start-up. The class needs a default constructor.
#define MODEL_REGISTER_ORDERED(Type, gameName, autoSyn, order)                  \
  [[maybe_unused]] inline ::GameFrame::ModelAttributes GameFrameModelAttributes(const Type*) { \
    return {gameName, autoSyn, order};                                            \
  }
#define MODEL_REGISTER(Type, gameName, autoSyn) MODEL_REGISTER_ORDERED(Type, gameName, autoSyn, 0)

namespace GameFrame {

// Adds the factory of a class marked with MODEL_REGISTER; false when it is already in the table.
template <class T>
bool RegisterModel() {
  const ModelAttributes a = GameFrameModelAttributes(static_cast<const T*>(nullptr));
  return detail::RegisterModelType<T>(a.gameName, a.autoSyn, a.order);
}

}  // namespace GameFrame
