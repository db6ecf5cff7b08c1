#pragma once
// Table data for the tests of walls and resistances, in place of the database.

#include <map>
#include <vector>

#include "model/ModelTables.h"
#include "platform/xbase/Xbase4.h"

namespace orvtest {

class CFakeModelTables : public IModelTables {
public:
    std::map<int, std::vector<MatKennwRow>> matkennw;
    std::map<int, MaterialRecord> materials;
    std::map<long, BauartRecord> bauart; // by record number
    std::map<int, double> shaftWidth;    // W1_S by system number (any diameter)
    std::vector<ZetaPreset> presets;

    int ReadMatKennw(int matnr, std::vector<MatKennwRow> &rows) override {
        auto it = matkennw.find(matnr);
        rows = it != matkennw.end() ? it->second : std::vector<MatKennwRow>{};
        return 0;
    }
    int ReadMaterial(int matnr, MaterialRecord &out) override {
        auto it = materials.find(matnr);
        if (it == materials.end())
            return r4eof;
        out = it->second;
        return 0;
    }
    int ReadBauart(long recNo, BauartRecord &out) override {
        auto it = bauart.find(recNo);
        if (it == bauart.end())
            return r4entry;
        out = it->second;
        return 0;
    }
    bool FindBauartByName(const CString &name, long *recNo) override {
        for (const auto &[n, b] : bauart)
            if (b.bezeichnung == name) {
                if (recNo)
                    *recNo = n;
                return true;
            }
        return false;
    }
    int FindBauartBySysNr(int sysnr, long *recNo) override {
        for (const auto &[n, b] : bauart)
            if (b.sysnr == sysnr) {
                if (recNo)
                    *recNo = n;
                return 0;
            }
        return r4eof;
    }
    double GetWaBySysNr(int sysnr) override {
        for (const auto &[n, b] : bauart)
            if (b.sysnr == sysnr)
                return b.wa;
        return 0.0;
    }
    bool FindShaftWidth(int sysnr, double, double *w1s) override {
        auto it = shaftWidth.find(sysnr);
        if (it == shaftWidth.end())
            return false;
        *w1s = it->second;
        return true;
    }
    int ReadZetaPresets(std::vector<ZetaPreset> &out) override {
        out = presets;
        return 0;
    }
};

} // namespace orvtest
