#pragma once
// The read-only lists: outlets (all, or those one user registered), depots, the products a depot offers to
// one outlet with their stock, the same products of a depot named by its code, and the market categories.

#include "Database.h"
#include "Envelope.h"
#include "FormBody.h"

namespace backend {

class CatalogueOperations {
public:
    explicit CatalogueOperations(Database& database) : database_(database) {}

    Json Outlets(const FormBody& form) const;
    Json Depots(const FormBody& form) const;
    Json DepotAndProducts(const FormBody& form) const;
    // Answered as DepotAndProducts answers, without an outlet: the rows' id_kode_outlet is "".
    Json DepotProducts(const FormBody& form) const;
    Json MarketCategories(const FormBody& form) const;

private:
    Database& database_;
};

}  // namespace backend
