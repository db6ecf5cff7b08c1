#include "document/CTextImport.h"

#include "document/COrvalinDoc.h"
#include "document/OutsideFile.h"
#include "platform/ini/CIniFile.h"
#include "values/NumericFunctions.h"

namespace orv::textimport {

void SplitPlace(const CString &text, CString &postcode, CString &place) {
    const int blank = text.Find(' ');
    if (blank < 0) {
        place = text;
        return;
    }
    postcode = text.Left(blank);
    place = text.Mid(blank + 1);
}

CString TolvekInputFile(const CString &dataFolder) {
    return dataFolder + BackslashIfMissing(dataFolder) + "Orvalin.txt";
}

namespace {
CString Read(const char *section, const char *key, const CString &file) {
    CString v;
    COrvalinApp::ReadIniString(section, key, v, file, "");
    return v;
}
} // namespace

bool ImportTolvekText(COrvalinDoc &doc, const CString &dataFolder, CString *projectPath, CString *problem) {
    const CString file = TolvekInputFile(dataFolder);
    // A missing file would read as empty texts and give a project of defaults in place of
    // the service's: refused, as are a FIFO, a device and a file beyond the settings bound.
    if (!orv::CheckOutsideFile(file, problem))
        return false;
    if (CIniFile(file).IsRefused()) {
        if (problem)
            *problem =
                CString::Formatted("Die Datei \"%s\" wird nicht gelesen (zu viele Zeilen).", file.c_str());
        return false;
    }
    COrvalinDoc::CScope scope(doc);
    {
        CAufBauE fresh;
        doc.AufBauE().CopyFrom(fresh);
    }
    CProjekt &p = doc.Projekt();
    p.m_Nummer.SetValue(Read("Liegenschaft", "Kd-Nr", file));
    p.m_SStrasse.SetValue(Read("Liegenschaft", "Straße", file));
    const CString siteOrt = Read("Liegenschaft", "Ort", file);
    const CString anrede = Read("Eigentümer", "Anrede", file);
    const CString name = Read("Eigentümer", "Name", file);
    p.m_EStrasse.SetValue(Read("Eigentümer", "Straße", file));
    const CString ownerOrt = Read("Eigentümer", "Ort", file);
    p.m_EName1.SetValue(anrede + " " + name);
    p.m_EName2.SetValue(Read("Eigentümer", "Zusatz", file));
    CString plz = p.m_EPlz.GetValue(), ort;
    SplitPlace(ownerOrt, plz, ort);
    p.m_EPlz.SetValue(plz);
    p.m_EOrt.SetValue(ort);
    plz = p.m_SPlz.GetValue();
    SplitPlace(siteOrt, plz, ort);
    p.m_SPlz.SetValue(plz);
    p.m_SOrt.SetValue(ort);
    p.SetOwnerStatus(VRQ_OK);

    CAufBauE &a = doc.AufBauE();
    if (Read("Abgasanlage", "Betriebsart", file) == "Überdruck")
        a.m_Druck.SetValue(1);
    const CString hl = Read("Abgasanlage", "Hinterlüftung", file);
    if (hl == "Gegenstrom") {
        a.m_Zuluft.SetValue(1);
        a.m_Config.SetValue(0x20010130);
    } else if (hl == "Gleichstrom") {
        a.m_Config.SetValue(0x10000120);
    } else {
        a.m_Config.SetValue(0x10000000);
    }
    a.SetOwnerStatus(VRQ_OK);
    a.GetGrunddaten().SetOwnerStatus(VRQ_OK);
    doc.BuildSingleStructure();

    // Along the flue-gas path, after the room that supplies the air.
    doc.AufRaum().ImportFromText(file);
    if (doc.Waerme().GetSize() > 0)
        doc.Waerme().GetAt(0)->ImportFromText(file);
    if (doc.Verb().GetSize() > 0)
        doc.Verb().GetAt(0)->ImportFromText(file);
    if (doc.Schorn().GetSize() > 0)
        doc.Schorn().GetAt(0)->ImportFromText(file);
    doc.SKopf().m_Muendung.ResetToOpenOutlet();
    doc.SKopf().SetOwnerStatus(VRQ_OK);

    const CString path = OnlineProjectPath(doc);
    if (projectPath)
        *projectPath = path;
    doc.SetPathName(path, false);
    doc.SetImportSource(file);
    doc.SetModifiedFlag(true);
    return true;
}

CString OnlineProjectPath(const COrvalinDoc &doc) {
    return doc.Projekt().GetDefaultPathName(doc.IsMehrfach());
}

} // namespace orv::textimport
