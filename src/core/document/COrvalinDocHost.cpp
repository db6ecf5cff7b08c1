// The online-service mode: the project comes from the host module (or the service's text
// file) and saving hands it back to the host instead of writing a file.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "document/CHostModule.h"
#include "document/COrvalinDoc.h"
#include "document/CTextImport.h"
#include "model/CrossSection.h"
#include "platform/mfc/CodePage.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "values/CDatenbank.h"
#include "values/CWaermeDBTable.h"

bool COrvalinDoc::ImportTolvekProject(const CString &dataFolder, CString *projectPath, CString *problem) {
    if (projectPath)
        projectPath->Empty();
    CHostModule &host = CHostModule::Instance();
    const int id = host.GetBerechnungId();
    if (id > 0) {
        if (OrvHostReadBerechnungFn read = host.ReadBerechnung()) {
            unsigned char *data = nullptr;
            std::size_t length = 0;
            if (read(id, &data, &length) != 0 && data) {
                std::vector<uint8_t> bytes(data, data + length);
                std::free(data);
                // A damaged hand-over throws and leaves this document as it was.
                LoadFromBytes(bytes, CString());
                return true;
            }
            std::free(data);
        }
    }
    return orv::textimport::ImportTolvekText(*this, dataFolder, projectPath, problem);
}

void COrvalinDoc::GetHostResultTexts(bool saveAs, CString &text1, CString &text2, int &flag1, int &flag2) {
    text1.Empty();
    text2.Empty();
    flag1 = flag2 = 0;
    if (m_bMehrfach && !saveAs) {
        if (const CErgebnis_MF *mf = m_SKopf.m_pErgebnisMF.get()) {
            flag1 = mf->CheckMatrixConditions(8) ? 1 : 0;
            flag2 = mf->CheckMatrixConditions(9) ? 1 : 0;
            text1 = CString(flag1 ? "OK" : "nicht OK") + " (Mehrfachbelegung)";
            text2 = CString(flag2 ? "OK" : "nicht OK") + " (Mehrfachbelegung)";
        }
        return;
    }
    // The first pressure-condition line and the first temperature-condition line.
    const CString pressure1 = LoadStringId(10290), pressure2 = LoadStringId(10291);
    const CString temperature = LoadStringId(10292);
    bool havePressure = false, haveTemperature = false;
    int cookie = 0;
    CString label, value, unit;
    while (!(havePressure && haveTemperature) &&
           m_SKopf.GetValueLines(cookie, label, value, unit, 0, saveAs ? 1 : 0x10000)) {
        const int at = label.Find('@');
        const CString name = at >= 0 ? label.Left(at) : label;
        const bool isPressure = name == pressure1 || name == pressure2;
        const bool isTemperature = name == temperature;
        const int passed = value.IsEmpty() || value[0] != '-' ? 1 : 0;
        const CString line = CString::Formatted("%s = %s %s", name.c_str(), value.c_str(), unit.c_str());
        if (isPressure && !havePressure) {
            havePressure = true;
            text1 = line;
            flag1 = passed;
        } else if (isTemperature && !haveTemperature) {
            haveTemperature = true;
            text2 = line;
            flag2 = passed;
        }
    }
}

bool COrvalinDoc::HandOverToHost(bool saveAs) {
    OrvHostWriteBerechnungFn write = CHostModule::Instance().WriteBerechnung();
    if (!write)
        return false;
    std::vector<uint8_t> bytes;
    try {
        bytes = StoreToBytes();
    } catch (const CException &) {
        AfxMessageBox(61698, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    CString text1, text2;
    int flag1 = 0, flag2 = 0;
    GetHostResultTexts(saveAs, text1, text2, flag1, flag2);
    const std::string disk1 = orv::Utf8ToDisk(text1.c_str()), disk2 = orv::Utf8ToDisk(text2.c_str());
    int spare = 0;
    int berechnungId = CHostModule::Instance().GetBerechnungId();
    write(CHostModule::Instance().GetAnlageId(), &spare, &berechnungId, bytes.data(), bytes.size(),
          disk1.c_str(), disk2.c_str(), flag1, flag2);
    CVRQDoc::SetModifiedFlag(false);
    return true;
}

namespace {

// A text buffer the host may overwrite: the current value in the disk code page, cut at
// the buffer's end; read back up to its terminating zero (or its end).
struct HostText {
    std::array<char, orv::ext::kHostTextSize> buf{};
    explicit HostText(const CString &value = CString()) {
        const std::string disk = orv::Utf8ToDisk(value.c_str());
        std::strncpy(buf.data(), disk.c_str(), buf.size() - 1);
    }
    CString Value() {
        buf.back() = '\0';
        return CString(orv::DiskToUtf8(buf.data()).c_str());
    }
};

// The section's cross-section from its values, its status from its limits.
void FinishSection(CRohr &r) {
    r.m_Wdw.SetState(2);
    r.m_Wangendicke.SetState(2);
    r.m_Rauigkeit.SetState(2);
    r.m_RauigkeitAussen.SetState(2);
    UpdateCrossSection(r.m_QForm.GetValue(), r.m_Dh, r.m_Weite1, r.m_Weite2, r.m_Wangendicke.GetValue(),
                       r.m_A, r.m_U, r.m_Ua, r.m_Dha);
    CString messages;
    r.SetOwnerStatus(r.CheckLimits(&messages, nullptr) ? VRQ_FEHLER : VRQ_OK);
}

} // namespace

void COrvalinDoc::ImportFromHost() {
    CHostModule &host = CHostModule::Instance();
    const OrvHostStartFn start = host.Start();
    const OrvHostStoppDAOFn stopp = host.StoppDAO();
    const OrvHostGetAufbauFn getAufbau = host.GetAufbau();
    const OrvHostGetWrzVerbFn getWrzVerb = host.GetWrzVerb();
    const OrvHostGetSchornFn getSchorn = host.GetSchorn();
    const OrvHostGetProjektFn getProjekt = host.GetProjekt();
    if (!start || !stopp || !getAufbau || !getWrzVerb || !getSchorn || !getProjekt)
        return;
    if (!start()) {
        stopp();
        return;
    }
    CScope scope(*this);
    {
        CAufBauE fresh;
        m_AufBauE.CopyFrom(fresh);
    }
    CAufBauE &a = m_AufBauE;
    const int capacity = static_cast<int>(a.m_BelegAnzahl.size());
    std::vector<int> counts(static_cast<size_t>(capacity));
    for (int i = 0; i < capacity; ++i)
        counts[static_cast<size_t>(i)] = a.m_BelegAnzahl[static_cast<size_t>(i)].GetValue();
    int mehrfach = m_bMehrfach, anordnung = a.m_Anordnung.GetValue(),
        belegungen = a.m_AnzBelegungen.GetValue();
    getAufbau(&mehrfach, &anordnung, &belegungen, counts.data(), capacity);
    // What the host hands over sizes the structure: it is held to the make-up's dimensions.
    m_bMehrfach = mehrfach != 0 ? 1 : 0;
    a.m_Anordnung.SetValue(static_cast<short>(std::clamp(anordnung, 0, 2)));
    a.m_AnzBelegungen.SetValue(static_cast<short>(std::clamp(belegungen, 1, std::max(capacity, 1))));
    for (int i = 0; i < capacity; ++i)
        a.m_BelegAnzahl[static_cast<size_t>(i)].SetValue(
            static_cast<short>(std::clamp(counts[static_cast<size_t>(i)], 0, a.GetBelegFst())));
    if (m_bMehrfach)
        BuildMultiStructure();
    else
        BuildSingleStructure();

    CWaermeDBTable *table = theDatenbank.WAERMEDB.get();
    for (int i = 0; i < m_arWaerme.GetSize(); ++i) {
        CWaerme &w = *m_arWaerme.GetAt(i);
        CVerb *v = i < m_arVerb.GetSize() ? m_arVerb.GetAt(i) : nullptr;
        HostText description(w.m_Beschreibung.GetValue()), maker(w.m_Hersteller.GetValue()),
            type(w.m_Typ.GetValue()), bauart(v ? v->m_BauartName.GetValue() : CString());
        int fuel = w.m_Brst.GetValue();
        double qn = w.m_Qn.GetValue(), qnTeil = w.m_Qn_TL.GetValue();
        int form = v ? v->m_QForm.GetValue() : 0;
        double d = v ? v->m_Dh.GetValue() : 0.0, b = v ? v->m_Weite2.GetValue() : 0.0;
        double l = v ? v->m_L.GetValue() : 0.0, h = v ? v->m_H.GetValue() : 0.0;
        getWrzVerb(w.GetId1(), w.GetId2(), description.buf.data(), maker.buf.data(), type.buf.data(), &fuel,
                   &qn, &qnTeil, bauart.buf.data(), &form, &d, &b, &l, &h);
        w.m_Beschreibung.SetValue(description.Value());
        w.m_Hersteller.SetValue(maker.Value());
        w.m_Typ.SetValue(type.Value());
        w.m_Brst.SetValue(static_cast<short>(std::max(fuel, 0)));
        w.m_Qn.SetValue(qn);
        w.m_Qn_TL.SetValue(qnTeil);
        if (table && table->IsOpen())
            w.FindInWaermeDB(*table);
        if (v) {
            v->m_BauartName.SetValue(bauart.Value());
            v->m_QForm.SetValue(static_cast<short>(form));
            v->m_Dh.SetValue(d);
            v->m_Weite2.SetValue(b);
            v->m_L.SetValue(l);
            v->m_H.SetValue(h);
            FinishSection(*v);
        }
    }
    if (m_arSchorn.GetSize() > 0) {
        CSchorn &s = *m_arSchorn.GetAt(0);
        HostText bauart(s.m_BauartName.GetValue());
        int form = s.m_QForm.GetValue();
        double d = s.m_Dh.GetValue(), b = s.m_Weite2.GetValue(), l = s.m_L.GetValue(), h = s.m_H.GetValue();
        getSchorn(bauart.buf.data(), &form, &d, &b, &l, &h);
        s.m_BauartName.SetValue(bauart.Value());
        s.m_QForm.SetValue(static_cast<short>(form));
        s.m_Dh.SetValue(d);
        if (form != 0)
            s.m_Weite1.SetValue(d);
        s.m_Weite2.SetValue(b);
        s.m_L.SetValue(l);
        s.m_H.SetValue(h);
        FinishSection(s);
    }
    CProjekt &p = m_Projekt;
    CWString *fields[11] = {&p.m_EName1, &p.m_EName2,   &p.m_EStrasse, &p.m_EPlz, &p.m_EOrt,  &p.m_SName1,
                            &p.m_SName2, &p.m_SStrasse, &p.m_SPlz,     &p.m_SOrt, &p.m_Nummer};
    std::array<HostText, 11> texts;
    std::array<char *, 11> pointers{};
    for (size_t i = 0; i < texts.size(); ++i) {
        texts[i] = HostText(fields[i]->GetValue());
        pointers[i] = texts[i].buf.data();
    }
    getProjekt(pointers.data());
    for (size_t i = 0; i < texts.size(); ++i)
        fields[i]->SetValue(texts[i].Value());
    stopp();

    // 3,0 Pa; a room of a kind whose page sets its draught takes what the page gives it
    m_AufRaum.m_Pl.SetValue(3.0);
    m_AufRaum.ApplyKindRule();
    m_AufRaum.SetOwnerStatus(VRQ_OK);
    SetPathName(orv::textimport::OnlineProjectPath(*this), false);
    // modified, uncalculated, the views told (hint 0); then the calculation
    SetModifiedFlag(true);
    PostToView(40005);
}
