#include <gtest/gtest.h>

#include "app/COrvalinMultiDoc.h"

TEST(COrvalinMultiDoc, DocumentStringsFollowTheProjectKind) {
    struct Case {
        int kind, index;
        const char *text;
        bool result;
    } cases[] = {
        {1, COrvalinMultiDoc::filterExt, ".ov1", true},
        {1, COrvalinMultiDoc::docName, "", true},
        {2, COrvalinMultiDoc::filterExt, ".ov3", true},
        {2, COrvalinMultiDoc::filterName, "Orvalin mehrfach (*.ov3)", true},
        {-1, COrvalinMultiDoc::filterExt, ".ov?", true},
        {-1, COrvalinMultiDoc::filterName, "Orvalin einfach (*.ov1), mehrfach (*.ov3)", true},
        {-1, COrvalinMultiDoc::docName, "Orvalin", true},
        {0, COrvalinMultiDoc::filterExt, ".ov1", true},
        {0, COrvalinMultiDoc::windowTitle, "", false},
        {0, 9, "", false},
    };
    for (const Case &c : cases) {
        CString text("x");
        EXPECT_EQ(COrvalinMultiDoc::GetDocString(text, c.index, c.kind), c.result)
            << c.kind << "/" << c.index;
        EXPECT_EQ(text.str(), c.text) << c.kind << "/" << c.index;
    }
}
