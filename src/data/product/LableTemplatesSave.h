#pragma once

#include "data/SaveResult.h"

// What the label printing page writes of the label templates. No right guards them:
// whoever reaches the page may remove them.
class LableTemplatesSave {
public:
    // Every live template removed, all or none (LableTemplates::removeAll).
    static SaveResult removeAll();
};
