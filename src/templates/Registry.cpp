/*
 * Calls the registration function of each template group included here, so that the host needs a
 * single call to make their scenes and prefabs known.
 */
#include "templates/Registry.h"

#include "templates/agreement/AgreementTemplates.h"
#include "templates/attendance/AttendanceTemplates.h"
#include "templates/history/HistoryTemplates.h"
#include "templates/home/HomeTemplates.h"
#include "templates/maps/MapsTemplates.h"
#include "templates/ordercreate/OrderCreateTemplates.h"
#include "templates/orders/OrdersTemplates.h"
#include "templates/ordertrack/OrderTrackTemplates.h"
#include "templates/outbox/OutboxTemplates.h"
#include "templates/outlets/OutletsTemplates.h"
#include "templates/panels/PanelTemplates.h"
#include "templates/registration/RegistrationTemplates.h"
#include "templates/startup/StartupTemplates.h"
#include "templates/stocks/StocksTemplates.h"
#include "templates/ui/LoadingTemplates.h"
#include "templates/ui/OfflineBannerTemplate.h"
#include "templates/ui/PopupTemplates.h"
#include "templates/ui/SelectionTemplates.h"

namespace templates {

// A new group needs both its header above and its call here. A resource path that was not
// registered shows up only on use: the photo picker and viewer log an error and return nullptr
// when their template is not found, while CameraDeviceManager falls back to a bare component.
void RegisterAll() {
    RegisterPopupTemplates();
    RegisterLoadingTemplates();
    RegisterOfflineBannerTemplate();
    RegisterSelectionTemplates();
    RegisterStartupTemplates();
    RegisterHomeTemplates();
    RegisterHistoryTemplates();
    RegisterMapsTemplates();
    RegisterOrdersTemplates();
    RegisterOrderTrackTemplates();
    RegisterPanelTemplates();
    RegisterOrderCreateTemplates();
    RegisterStocksTemplates();
    RegisterOutletsTemplates();
    RegisterOutboxTemplates();
    RegisterAgreementTemplates();
    RegisterAttendanceTemplates();
    RegisterRegistrationTemplates();
}

}  // namespace templates
