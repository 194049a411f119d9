/*
 * Registers the diorama's three component types with the component factory under their class
 * names.
 */
#include "game/shell/home/HomeRegistration.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/TemplateFields.h"
#include "game/shell/home/HomeControl.h"
#include "game/shell/home/HomePersonMono.h"

void RegisterHomeTypes() {
  engine::ComponentFactory::Register<HomeControl>("HomeControl", nullptr);
  // Of the three, this type alone reads template fields, so each station can name its own text
  // paths.
  engine::ComponentFactory::Register<TableMono>("TableMono", [](TableMono& c, const engine::TemplateFields& f) {
    f.Read("text1", c.text1Path);
    f.Read("text2", c.text2Path);
  });
  engine::ComponentFactory::Register<HomePersonMono>("HomePersonMono", nullptr);
}
