/*
 * Runs LableTemplates::removeAll through WholeSave::run and returns that call's SaveResult.
 */
#include "data/product/LableTemplatesSave.h"

#include "data/WholeSave.h"
#include "data/product/LableTemplates.h"

SaveResult LableTemplatesSave::removeAll()
{
    return WholeSave::run(0, [] { LableTemplates::removeAll(); });
}
