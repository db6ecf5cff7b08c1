#include "model/ProjektDocument.h"

#include "platform/mfc/CObject.h"
#include "settings/COrvalinApp.h"

IProjektDocument* GetProjektDocument() {
    return dynamic_cast<IProjektDocument*>(theApp.QueryDocInfo(DI_DOCUMENT).AsObject());
}
