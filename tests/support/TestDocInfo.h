#pragma once
// A small document for the tests of the layers below the project document: it answers the
// queries that come from the settings file and from values the calculation keeps. The
// project document answers them for the program.

#include "platform/mfc/NumberText.h"
#include "settings/COrvalinApp.h"
#include "settings/DocInfo.h"

namespace orvtest {

class CTestDocInfoBase : public IDocInfoProvider {
public:
    CDocInfoResult QueryDocInfo(int code, CDocInfoArg b, double *c) override {
        switch (code) {
        case DI_IS_MULTI:
            return IsMultiOccupancy() ? 1 : 0;
        case DI_ZUL_EXPONENT:
            return &m_ZulExponent;
        case DI_KONDENSAT:
            return theApp.GetProfileInt("Kondensation", "Kondensat", 0);
        case DI_GASKONSTANTE:
            return theApp.GetProfileInt("Gaskonstante", "R", 0);
        case DI_GET_ITER_VALUE:
            m_IterCopy = b.n == 1 ? m_IterValue1 : m_IterValue2;
            return &m_IterCopy;
        case DI_MAX_DISTANCE:
            m_MaxDistance = IsMultiOccupancy()
                                ? StringToDouble(theApp.GetProfileString("Global", "MaxDistance", ".3"))
                                : 0.4;
            return &m_MaxDistance;
        case DI_SET_ITER_VALUE:
            if (c)
                (b.n == 1 ? m_IterValue1 : m_IterValue2) = *c;
            return 0;
        case DI_WDW_SCHICHTEN:
            return theApp.GetProfileInt("WDW", "Schichten", 1);
        case DI_SET_PLACE_ID:
            m_PlaceId = b.n;
            return 0;
        case DI_DIN_KORREKTUR:
            return theApp.GetProfileInt("Global", "DinKorrektur", 1);
        default:
            return {};
        }
    }

protected:
    virtual bool IsMultiOccupancy() const { return false; }

    double m_MaxDistance = 0.3;
    double m_IterValue1 = 0.0;
    double m_IterValue2 = 0.0;
    double m_IterCopy = 0.0;
    double m_ZulExponent = 1.5;
    int m_PlaceId = 0;
};

} // namespace orvtest
