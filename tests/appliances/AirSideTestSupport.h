#pragma once
// Shared pieces of the air-side tests: a document with a make-up whose air pressure is
// 97000 Pa, answering the queries of the installation room, and file records written the
// way older program versions wrote them.

#include <map>

#include "appliances/CVerbLuft.h"
#include "model/CAufBauE.h"
#include "model/DataObjectTestSupport.h"
#include "settings/COrvalinApp.h"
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

// A duct record the way a program of the given file version wrote it, with the given number
// of case records of the given number of doubles (10·(r+1) + k).
inline std::vector<uint8_t> OldDuctRecord(CVerbLuft &d, int version, int records, int doublesPerRecord) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    for (CWerte *v : std::initializer_list<CWerte *>{&d.m_Laenge, &d.m_Durchmesser, &d.m_Weite1, &d.m_Weite2,
                                                     &d.m_QForm, &d.m_Flaeche, &d.m_Umfang, &d.m_Rauigkeit,
                                                     &d.m_TL, &d.m_SE, &d.m_ZetaSum})
        v->Serialize(ar);
    CZeta &z = d.m_Zeta;
    for (int i = 0; i < CZeta::kEintraege; ++i) {
        z.Eintrag(i).SerializeBody(ar);
        ar << int32_t{0} << int32_t{0};
    }
    z.m_SchallText.Serialize(ar);
    z.m_SchallDruck.Serialize(ar);
    if (version >= 19) {
        z.m_SchallZeta.Serialize(ar);
        ar << int32_t{1};
        z.m_SchallText2.Serialize(ar);
    }
    for (CWerte *v : std::initializer_list<CWerte *>{&z.m_GKModus, &z.m_GKZeta, &z.m_GKWinkel, &z.m_KGModus,
                                                     &z.m_KGZeta, &z.m_KGWinkel})
        v->Serialize(ar);
    ar << int32_t{0};
    z.m_KlappeVorhanden.Serialize(ar);
    z.m_KlappeAuf.Serialize(ar);
    z.m_KlappeZu.Serialize(ar);
    if (version >= 47) {
        z.m_KlappeText1.Serialize(ar);
        z.m_KlappeText2.Serialize(ar);
    }
    if (version >= 18)
        ar << int32_t{VRQ_OK};
    ar << int32_t{records - 1};
    for (int r = 0; r < records; ++r)
        for (int k = 0; k < doublesPerRecord; ++k)
            ar << 10.0 * (r + 1) + k;
    ar.Flush();
    return file.Detach();
}

} // namespace orvtest
