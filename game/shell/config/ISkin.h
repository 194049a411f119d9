/*
 * Lets skin code read and change a skin without knowing the concrete row type behind it. The
 * numeric values have a getter and a setter overload each, while the icon, atlas and resource
 * names are read-only references, so an implementer must keep those strings alive.
 */
#pragma once
#include <cstdint>
#include <string>

// A skin as the skin code sees it, whichever table row it comes from.
class ISkin {
 public:
  virtual ~ISkin() = default;
  virtual int32_t Interface_skin_id() const = 0;
  virtual void Interface_skin_id(int32_t v) = 0;
  virtual int32_t Interface_itemID() const = 0;
  virtual void Interface_itemID(int32_t v) = 0;
  virtual const std::string& Interface_skin_icon() const = 0;
  virtual const std::string& Interface_skin_iconAtlas() const = 0;
  virtual int32_t Interface_skin_tp() const = 0;
  virtual void Interface_skin_tp(int32_t v) = 0;
  virtual int32_t Interface_skin_unlock_tp() const = 0;
  virtual void Interface_skin_unlock_tp(int32_t v) = 0;
  virtual const std::string& Interface_skinResName() const = 0;
  virtual int32_t Interface_skin_unlock_condition() const = 0;
  virtual void Interface_skin_unlock_condition(int32_t v) = 0;
};
