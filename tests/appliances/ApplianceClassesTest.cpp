#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "appliances/ApplianceClasses.h"
#include "platform/mfc/CObject.h"

namespace {

// Every class a project file names by its class name is created by that name once the
// top layer registered, from the model up to the heat generator.
TEST(ApplianceClassesTest, RegistrationMakesEveryArchivedClassCreatableByName) {
    RegisterApplianceClasses();
    RegisterApplianceClasses(); // twice is harmless
    for (const char *name : {"CAufBauE",     "CGrunddaten",    "CProjekt",
                             "CWdw",         "CZeta",          "CAbgasAbluft",
                             "CAbzweige",    "CHosenErgebnis", "CHosenSt",
                             "CMuendung",    "CNebWerte",      "CNebenLuft",
                             "CSKopf",       "CSauger",        "CSchorn",
                             "CUeberStroem", "CVerb",          "CAufRaum",
                             "CAufRaum_MF",  "CVerbLuftWerte", "CWRZKennlinieFaktoren",
                             "CWaerme"}) {
        SCOPED_TRACE(name);
        const CRuntimeClass *c = CRuntimeClass::FromName(name);
        ASSERT_NE(c, nullptr);
        std::unique_ptr<CObject> ob(c->CreateObject());
        ASSERT_NE(ob, nullptr);
        EXPECT_EQ(std::string(ob->GetRuntimeClass()->m_lpszClassName), name);
    }
    EXPECT_EQ(CRuntimeClass::FromName("CModul"), nullptr); // abstract: never created from a file
}

} // namespace
