// The online-service mode: the project comes from the host module (or the service's text
// file) and saving hands it back to the host instead of writing a file.

#include <cstdlib>

#include "document/CHostModule.h"
#include "document/COrvalinDoc.h"
#include "document/CTextImport.h"
#include "platform/mfc/CodePage.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"

void COrvalinDoc::ImportTolvekProject(const CString &dataFolder, CString *projectPath) {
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
                return;
            }
            std::free(data);
        }
    }
    orv::textimport::ImportTolvekText(*this, dataFolder, projectPath);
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
