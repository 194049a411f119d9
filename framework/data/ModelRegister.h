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
  // False for a manager that its owner makes and adds (AddModel) when it
  // starts: the pool's start-up scan skips it, but the registry still names
  // its record, so checks over every record cover it.
  bool CreatedAtStart = true;
  std::type_index Type = typeid(void);
  std::string TypeName;  // the class name without namespaces
  std::function<std::unique_ptr<DataManagerBase>()> Create;
};

// What MODEL_REGISTER declares of a class.
struct ModelAttributes {
  const char* gameName;
  bool autoSyn;
  int order;
  bool createdAtStart = true;
};

namespace detail {
// "GameFrame::UserDataManager" -> "UserDataManager".
std::string SimpleTypeName(const std::type_info& type);
// The full name, namespaces joined by "." ("GameFrame.UserDataManager").
std::string FullTypeName(const std::type_info& type);
// Adds an entry to the table of registered data managers.
bool RegisterModel(ModelRegister entry);

template <class T>
bool RegisterModelType(const ModelAttributes& a) {
  ModelRegister e;
  e.GameName = a.gameName;
  e.AutoSyn = a.autoSyn;
  e.Order = a.order;
  e.CreatedAtStart = a.createdAtStart;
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
// MODEL_REGISTER_ADDED marks a manager that its owner adds when it starts.
#define MODEL_REGISTER_ORDERED(Type, gameName, autoSyn, order)                  \
  [[maybe_unused]] inline ::GameFrame::ModelAttributes GameFrameModelAttributes(const Type*) { \
    return {gameName, autoSyn, order};                                            \
  }
#define MODEL_REGISTER(Type, gameName, autoSyn) MODEL_REGISTER_ORDERED(Type, gameName, autoSyn, 0)
#define MODEL_REGISTER_ADDED(Type, gameName, autoSyn)                                   \
  [[maybe_unused]] inline ::GameFrame::ModelAttributes GameFrameModelAttributes(const Type*) { \
    return {gameName, autoSyn, 0, false};                                                 \
  }

namespace GameFrame {

// Adds the factory of a class marked with MODEL_REGISTER; false when it is already in the table.
template <class T>
bool RegisterModel() {
  return detail::RegisterModelType<T>(GameFrameModelAttributes(static_cast<const T*>(nullptr)));
}

}  // namespace GameFrame
