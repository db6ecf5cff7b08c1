// Another program's calculation file, as the start request <BERECHNUNG DATEI=...> hands it to the
// program: the project opens in the windows, its connecting piece with the default construction
// of the make-up's operating mode (the one the construction page's F2 stores for new pieces of
// that mode), its chimney section with the construction of the file's construction type, by
// which the make-up takes its arrangement.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "app/CMainFrame.h"
#include "appliances/CAufRaum.h"
#include "appliances/CWaerme.h"
#include "components/CSKopf.h"
#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "document/COrvalinDoc.h"
#include "model/CAufBauE.h"
#include "model/CProjekt.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/CFile.h"

// a namespace of its own: the test programs compile their files as one
namespace calculation_file {

// the defaults of new connecting pieces, by operating mode, as F2 stores them
constexpr const char *kDraught = "Verbindungsstück einwandig (Edelstahl 1 mm)";
constexpr const char *kDraughtWet = "Stahl einwandig (Edelstahl 1 mm)";
constexpr const char *kOverpressure = "Abgassystem doppelwandig, 25 mm Mineralwolle";
constexpr const char *kDraughtShaft = "Schacht Leichtbeton (Mantelstein 5 cm)";
constexpr const char *kOverpressureShaft = "Schacht Mauerwerk (Vollziegel 11,5 cm)";
// the construction of system number 13, the chimney section's of construction type 1
constexpr const char *kChimney = "Mauerwerk (Vollziegel 11,5 cm) (Übernahme)";

// A make-up of the other program: operating mode, moisture and arrangement code.
struct Mode {
    short druck, feuchte;
    int config;
};

// The calculation file: the make-up of the mode, a connecting piece of 1,5 m (1,0 m high,
// 13 cm) of another construction, a chimney section of 9 m.
std::vector<uint8_t> CalculationFile(const Mode &m, int type = 1) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << int32_t(CArchive::kCurrentVersion) << CString("Programm") << CString("1.0");
        CWString remark;
        remark.Serialize(ar);
        CAufBauE aufbau;
        aufbau.m_Druck.SetValue(m.druck);
        aufbau.m_Feuchte.SetValue(m.feuchte);
        aufbau.m_Config.SetValue(m.config);
        aufbau.Serialize(ar);
        CAufRaum raum;
        raum.Serialize(ar);
        CWaerme waerme(&aufbau);
        waerme.Serialize(ar);
        CVerb verb;
        verb.m_L.SetValue(1.5);
        verb.m_H.SetValue(1.0);
        verb.m_Dh.SetValue(0.13);
        verb.m_Wand.m_Schicht[0].m_Name.SetValue(CString("Fremde Bauart"));
        verb.Serialize(ar);
        CSchorn schorn;
        // the construction type, by which the make-up is preset
        schorn.m_AufBauEWert = type;
        schorn.m_L.SetValue(9.0);
        schorn.Serialize(ar);
        CProjekt projekt;
        projekt.Serialize(ar);
        CSKopf kopf;
        kopf.Serialize(ar);
    }
    return file.Data();
}

// The connecting piece of each operating mode, dry and wet, and as the concentric piece of an
// air-flue system (with its shaft), takes the default construction of its own mode; the
// chimney section takes the construction of its type, whatever the mode.
TEST(CalculationFile, TheConnectingPieceTakesTheDefaultConstructionOfItsOperatingMode) {
    shelltest::ProgramFolder folder;
    theApp.WriteProfileString("VERB", "DefBauArt1", kDraught);
    theApp.WriteProfileString("VERB", "DefBauArt1_FU", kDraughtWet);
    theApp.WriteProfileString("VERB", "DefBauArt8", kOverpressure);
    theApp.WriteProfileString("VERB", "DefBauArt1_S", kDraughtShaft);
    theApp.WriteProfileString("VERB", "DefBauArt8_S", kOverpressureShaft);
    // an arrangement without shaft, and a room-air independent air-flue system
    constexpr int kPlain = 0x10000000, kConcentric = 0x20010000;
    // (the construction types 1 and 20 preset them)
    const struct {
        const char *name;
        Mode mode;
        int type;
        const char *inner, *shaft;
    } cases[] = {
        {"Unterdruck", {0, 0, kPlain}, 1, kDraught, nullptr},
        {"Unterdruck, feucht", {0, 1, kPlain}, 1, kDraughtWet, nullptr},
        {"Überdruck", {1, 0, kPlain}, 1, kOverpressure, nullptr},
        {"Überdruck, feucht", {1, 1, kPlain}, 1, kOverpressure, nullptr},
        {"Luft-Abgas-System, Unterdruck", {0, 0, kConcentric}, 20, kDraught, kDraughtShaft},
        {"Luft-Abgas-System, Überdruck", {1, 0, kConcentric}, 20, kOverpressure, kOverpressureShaft},
    };
    const std::filesystem::path path = folder.File("Berechnung.dat");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::WriteBytes(path, CalculationFile(c.mode, c.type));
        shelltest::StartedShell started({"<BERECHNUNG DATEI=\"" + path.string() + "\">"});
        ASSERT_TRUE(started.ok);
        COrvalinDoc *doc = started.shell.MainFrame()->GetActiveDocument();
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->AufBauE().m_Druck.GetValue(), c.mode.druck);
        ASSERT_GE(doc->Verb().GetSize(), 1);
        const CVerb &piece = *doc->Verb().GetAt(0);
        EXPECT_EQ(piece.m_Wand.m_Schicht[0].m_Name.GetValue(), CString(c.inner));
        EXPECT_EQ(piece.m_Bauart != 0, c.shaft != nullptr);
        if (c.shaft) {
            EXPECT_EQ(piece.m_Wand.m_Schicht[4].m_Name.GetValue(), CString(c.shaft));
        }
        // the file's sizes, in the project's own piece
        EXPECT_DOUBLE_EQ(piece.m_L.GetValue(), 1.5);
        EXPECT_DOUBLE_EQ(piece.m_H.GetValue(), 1.0);
        EXPECT_DOUBLE_EQ(piece.m_Dh.GetValue(), 0.13);
        EXPECT_EQ(piece.GetId1(), 1);
        EXPECT_EQ(piece.GetId2(), 1);
        ASSERT_GE(doc->Schorn().GetSize(), 1);
        if (c.type == 1) {
            EXPECT_EQ(doc->Schorn().GetAt(0)->m_Wand.m_Schicht[0].m_Name.GetValue(), CString(kChimney));
        }
        EXPECT_DOUBLE_EQ(doc->Schorn().GetAt(0)->m_L.GetValue(), 9.0);
        started.shell.ExitInstance();
    }
}

// The make-up takes the arrangement that the chimney section's construction type presets; a type
// that presets none, or none given, leaves the file's own arrangement.
TEST(CalculationFile, TheMakeUpTakesTheArrangementOfTheChimneySectionsType) {
    shelltest::ProgramFolder folder;
    const struct {
        const char *name;
        int config;
        int type;
        int expected, lage;
    } cases[] = {
        {"Typ 18", 0x10000000, 18, 0x20010130, 0},
        {"Typ 6: am Gebäude", 0x10000000, 6, 0x10000000, 1},
        {"Typ 16", 0x10000110, 16, 0x10000110, 0},
        {"ohne Typ", 0x20010000, 0, 0x20010000, 0},
    };
    const std::filesystem::path path = folder.File("Berechnung.dat");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        orvtest::WriteBytes(path, CalculationFile({0, 0, c.config}, c.type));
        shelltest::StartedShell started({"<BERECHNUNG DATEI=\"" + path.string() + "\">"});
        ASSERT_TRUE(started.ok);
        COrvalinDoc *doc = started.shell.MainFrame()->GetActiveDocument();
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->AufBauE().m_Config.GetValue(), c.expected);
        EXPECT_EQ(doc->AufBauE().m_Lage.GetValue(), c.lage);
    }
}

} // namespace calculation_file
