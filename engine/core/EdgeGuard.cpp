/*
 * Turns the exception in flight into one logged line that names the call and, where known, the
 * target and its game object, with type names made readable for it.
 */
#include "engine/core/EdgeGuard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Rethrows the exception being handled to learn its type, so it works only inside a catch block;
// with none active, `throw;` terminates.
std::string What() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

std::string DemangledName(const std::type_info& type) {
  const char* raw = type.name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
  // When demangling fails, the raw name stands in.
  return status == 0 && name ? name.get() : raw;
}

void LogEdgeException(std::string_view call, const Object* where) {
  std::string line = "Exception in ";
  line.append(call);
  if (where) {
    if (where->GetKind() == Object::Kind::GameObject) {
      line += " on '" + where->Name() + "'";
    } else {
      line += " of " + DemangledName(typeid(*where));
      const auto* c = dynamic_cast<const Component*>(where);
      if (c && c->gameObject()) line += " on '" + c->gameObject()->Name() + "'";
    }
  }
  line += ": " + What();
  Log::Error(line);
}

}  // namespace engine
