#pragma once
// The internal-values listing of a project as the detailed report prints it, as one text: a
// row per line, its six columns apart by "|".
#include <string>

#include "document/COrvalinDoc.h"
#include "model/CAusgabeZeile.h"

namespace orvtest {

inline std::string InternalValuesText(COrvalinDoc &doc) {
    CAusgabeListe lines;
    int counter = 0;
    doc.BuildInternalValuesTable(lines, counter);
    std::string all;
    for (int i = 0; i < lines.GetSize(); ++i)
        for (int t = 1; t <= 6; ++t)
            all += std::string(lines.GetAt(i)->Text(t).c_str()) + (t == 6 ? "\n" : "|");
    return all;
}

} // namespace orvtest
