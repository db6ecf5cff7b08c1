#pragma once
// Shared pieces of the tests of the basic data, make-up, properties and outlet: a document
// that answers the queries these objects send and records what they ask of it, a fuel
// array for one test, and archives written by hand the way older program versions wrote
// them.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/CAufBauE.h"
#include "model/ModelDocument.h"
#include "model/ModelPages.h"
#include "platform/mfc/CArchive.h"
#include "platform/mfc/CFile.h"
#include "settings/COrvalinApp.h"
#include "support/TestDocInfo.h"
#include "values/BrstTabelle.h"

namespace orvtest {

// A project document as the data objects see it.
class CTestModelDoc : public CObject, public CTestDocInfoBase, public IModelDocument {
public:
    explicit CTestModelDoc(bool multi = false) : m_bMulti(multi) {}

    CDocInfoResult QueryDocInfo(int code, CDocInfoArg b, double *c) override {
        switch (code) {
        case DI_DOCUMENT:
            return static_cast<CObject *>(this);
        case DI_AUFBAU:
            return static_cast<CObject *>(m_pAufbau);
        case DI_SWITCH_TO_SINGLE: {
            const int old = m_bMulti ? 1 : 0;
            if (m_pAufbau)
                m_pAufbau->m_AnzBelegungen.SetValue(1);
            m_bMulti = false;
            queries.push_back(code);
            return old;
        }
        case DI_SWITCH_TO_MULTI: {
            const int old = m_bMulti ? 1 : 0;
            m_bMulti = true;
            queries.push_back(code);
            return old;
        }
        default:
            return CTestDocInfoBase::QueryDocInfo(code, b, c);
        }
    }
    bool IsMultiOccupancy() const override { return m_bMulti; }

    void SetModifiedFlag(bool) override { ++modified; }
    void ApplyAufBauE(CAufBauE *a, int, int) override { Apply(a, "multi"); }
    void ApplyAufbauChange(CAufBauE *a, int, int) override { Apply(a, "single"); }
    void FillSystemTree(CTreeCtrl *tree) override {
        ++treeFills;
        treeVisibleWhileFilled = tree && tree->IsWindowVisible();
    }

    bool m_bMulti;
    CAufBauE *m_pAufbau = nullptr;
    int modified = 0;
    int treeFills = 0;
    bool treeVisibleWhileFilled = true;
    std::vector<int> queries;
    std::vector<std::string> applied; // texts: equal literals need not share an address

private:
    // What the document does on a take-over: copy the make-up over and preset its basic data.
    void Apply(CAufBauE *a, const char *kind) {
        applied.push_back(kind);
        if (m_pAufbau && a) {
            if (*m_pAufbau != *a)
                ++modified;
            m_pAufbau->CopyFrom(*a);
            m_pAufbau->InitGrunddaten();
        }
    }
};

// The fuel array of one test, restored afterwards.
class ScopedFuels {
public:
    explicit ScopedFuels(std::initializer_list<BRSTSATZ> fuels) {
        std::copy(std::begin(g_BrstTabelle), std::end(g_BrstTabelle), m_saved);
        m_last = g_BrstLetzterIndex;
        ClearFuelTable();
        for (const BRSTSATZ &f : fuels)
            AppendFuelRecord(f);
    }
    ~ScopedFuels() {
        std::copy(std::begin(m_saved), std::end(m_saved), g_BrstTabelle);
        g_BrstLetzterIndex = m_last;
    }
    ScopedFuels(const ScopedFuels &) = delete;
    ScopedFuels &operator=(const ScopedFuels &) = delete;

private:
    BRSTSATZ m_saved[BRST_MAX_SAETZE];
    int16_t m_last;
};

// The file record of an object.
template <class T> std::vector<uint8_t> StoreObject(T &obj) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    obj.Serialize(ar);
    return file.Detach();
}

// Reads a record written by the given file version; returns the bytes left unread.
template <class T>
uint64_t LoadObject(T &obj, std::vector<uint8_t> bytes, int version = CArchive::kCurrentVersion) {
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    ar.SetDateiVersion(version);
    obj.Serialize(ar);
    return ar.GetRemaining();
}

// Writes records field by field, as an older program version did.
class HandArchive {
public:
    HandArchive() : m_ar(&m_file, CArchive::store) {}
    HandArchive &I32(int32_t v) {
        m_ar << v;
        return *this;
    }
    HandArchive &F64(double v) {
        m_ar << v;
        return *this;
    }
    HandArchive &Text(const CString &s) {
        m_ar << s;
        return *this;
    }
    // Value records: the value, then state, shown unit and enabled flag.
    HandArchive &Short(int32_t v, int16_t state = 0, uint16_t unit = 0) {
        m_ar << v;
        return Tail(state, unit);
    }
    HandArchive &Double(double v, int16_t state = 0, uint16_t unit = 0) {
        m_ar << v;
        return Tail(state, unit);
    }
    HandArchive &String(const CString &s, int16_t state = 0) {
        m_ar << s;
        return Tail(state, 0);
    }
    HandArchive &Shorts(int n, int32_t v) {
        for (int i = 0; i < n; ++i)
            Short(v);
        return *this;
    }
    HandArchive &Doubles(int n, double v) {
        for (int i = 0; i < n; ++i)
            Double(v);
        return *this;
    }
    std::vector<uint8_t> Bytes() { return m_file.Detach(); }

private:
    HandArchive &Tail(int16_t state, uint16_t unit) {
        m_ar << state << unit << int32_t(1);
        return *this;
    }
    CMemFile m_file;
    CArchive m_ar;
};

} // namespace orvtest
