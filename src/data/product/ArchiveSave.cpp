/*
 * Sets the archive flag on a mixed list of product and SKU keys in one transaction, skipping items
 * the user may not edit.
 */
#include "data/product/ArchiveSave.h"

#include "data/DBTransaction.h"
#include "data/product/Product.h"
#include "data/product/ProductSave.h"
#include "data/product/Records.h"
#include "data/product/SKU.h"

SaveResult ArchiveSave::setArchive(const QStringList& keys, bool archive)
{
    qint64 written = 0;
    bool refused = false;
    DBTransaction transaction;
    for (const QString& key : keys) {
        const qint64 id = Product::keyId(key);
        if (id <= 0)
            continue;
        const bool sku = Product::isSkuKey(key);
        // A SKU is judged by the product it belongs to.
        if (ProductSave::refuses(true, sku ? SKU::getProuctId(id) : id)) {
            refused = true;
            continue;
        }
        // One failed update ends the whole call before commit, unlike a refusal, which skips just
        // that item.
        if (!Records::update(sku ? SKU::TABLE : Product::TABLE, id, {{sku ? SKU::ARCHIVE : Product::ARCHIVE, archive ? 1 : 0}}))
            return SaveResult::failed();
        ++written;
    }
    if (!transaction.commit())
        return SaveResult::failed();
    // With three valid keys and one refused, the answer is refused() with id 2.
    SaveResult result = refused ? SaveResult::refused() : SaveResult::saved(0);
    result.id = written;
    return result;
}
