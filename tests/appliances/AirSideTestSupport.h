#pragma once
// Shared pieces of the air-side tests: a document with a make-up whose air pressure is
// 97000 Pa, answering the queries of the installation room, and file records written the
// way older program versions wrote them.

#include <map>

#include "app/COrvalinApp.h"
#include "model/CAufBauE.h"
#include "model/DataObjectTestSupport.h"
#include "values/ValueTestGuards.h"

namespace orvtest {

class CAirTestDoc : public CTestModelDoc {
public:
    CAirTestDoc() : CTestModelDoc(false) {}
    CDocInfoResult QueryDocInfo(int code, CDocInfoArg b, double *c) override {
        auto it = doubles.find(code);
        if (it != doubles.end())
            return &it->second;
        auto n = ints.find(code);
        if (n != ints.end())
            return n->second;
        return CTestModelDoc::QueryDocInfo(code, b, c);
    }
    std::map<int, double> doubles; // codes answered with a pointer to a number
    std::map<int, int> ints;       // codes answered with a number
};

// The fixture of the air side: settings of the test, a make-up at 97000 Pa as the document's.
class AirSideTest : public testing::Test {
protected:
    explicit AirSideTest(const std::string &ini = "[Global]\r\n") : settings(ini) {
        aufbau.GetGrunddaten().m_pL[0].SetValue(97000.0);
        aufbau.GetGrunddaten().SelectAirCase(0);
        doc.m_pAufbau = &aufbau;
    }

    ScopedValueGlobals globals;
    ScopedSettingsText settings;
    CAirTestDoc doc;
    COrvalinApp::CCurrentDocScope scope{theApp, &doc};
    CAufBauE aufbau;
};

} // namespace orvtest
