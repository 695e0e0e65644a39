/*
 * Registers the makers of the two Excel import pages in the page table, leaving alone a maker that
 * is already set.
 */
#include "pages/excel/ExcelPages.h"

#include "kit/NaviPages.h"
#include "pages/excel/ActivityImportPersonsFromExcel.h"
#include "pages/excel/ActivityImportProductsFromExcel.h"

void ExcelPages::install(NaviPages& pages)
{
    if (!pages.importPersons)
        pages.importPersons = [] { return new ActivityImportPersonsFromExcel; };
    if (!pages.importProducts)
        pages.importProducts = [] { return new ActivityImportProductsFromExcel; };
}
