#pragma once

#include "pages/pickers/SelectStruct.h"

// The loaders of the selection page, one per kind of record: each reads the kind's live
// rows in insertion order and makes a row of each, or refuses the kind (none) when the
// staff right of the kind is 0. At right 1 the kinds that keep staff to their own rows
// list only the rows the context's user inserted. Each reads its table once (persons
// with their balances, sales with their parties' names), never a query per row.
class SelectLoaders {
public:
    static SelectRows loadPerson(const SelectLoadContext& context);
    static SelectRows loadPersonGroup(const SelectLoadContext& context);
    // Cash funds and bank accounts together.
    static SelectRows loadFundAcc(const SelectLoadContext& context);
    static SelectRows loadCostGroup(const SelectLoadContext& context);
    // Bank accounts alone.
    static SelectRows loadAcc(const SelectLoadContext& context);
    static SelectRows loadService(const SelectLoadContext& context);
    static SelectRows loadInvoiceCost(const SelectLoadContext& context);
    // The five fixed cheque filter groups, numbered 1 to 5.
    static SelectRows loadChequeGroups(const SelectLoadContext& context);
    // The SKUs of the context's product.
    static SelectRows loadSKU(const SelectLoadContext& context);
    static SelectRows loadStores(const SelectLoadContext& context);
    // Label paper templates: the settings rows under "paper_preset_".
    static SelectRows loadLableSettings(const SelectLoadContext& context);
    // The sales of the selected fiscal year in the context's days.
    static SelectRows loadSells(const SelectLoadContext& context);
    static SelectRows loadCatalog(const SelectLoadContext& context);
};

