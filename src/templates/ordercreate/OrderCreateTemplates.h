#pragma once
// The order creation screen, the order form panel, the product picker panel and the product row.

namespace templates {

void RegisterOrderCreateTemplates();

}  // namespace templates
