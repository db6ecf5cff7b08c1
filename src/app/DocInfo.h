#pragma once
// The numbered document queries: components, pages and print jobs ask the current
// project document for project-wide values and objects by a code. Results are typed:
// an integer, a pointer to a double, or an object.

#include <cstdint>

class CObject;

// Argument b of a query: an integer, an object or a double, as the code expects.
struct CDocInfoArg {
    CDocInfoArg() = default;
    CDocInfoArg(int v) : n(v) {}
    CDocInfoArg(CObject* pOb) : p(pOb) {}
    CDocInfoArg(double* pD) : pd(pD) {}
    int n = 0;
    CObject* p = nullptr;
    double* pd = nullptr;
};

class CDocInfoResult {
public:
    CDocInfoResult() = default;
    CDocInfoResult(int v) : m_n(v) {}
    CDocInfoResult(double* pd) : m_pd(pd), m_n(pd ? 1 : 0) {}
    CDocInfoResult(CObject* p) : m_p(p), m_n(p ? 1 : 0) {}

    int AsInt() const { return m_n; }
    double* AsDoublePtr() const { return m_pd; }
    CObject* AsObject() const { return m_p; }
    template <class T>
    T* As() const { return dynamic_cast<T*>(m_p); }
    explicit operator bool() const { return m_n != 0 || m_pd || m_p; }

private:
    double* m_pd = nullptr;
    CObject* m_p = nullptr;
    int m_n = 0;
};

// Implemented by the project document (and by small test documents).
class IDocInfoProvider {
public:
    virtual ~IDocInfoProvider() = default;
    // A code the document does not handle gives an empty result (0).
    virtual CDocInfoResult QueryDocInfo(int code, CDocInfoArg b, double* c) = 0;
};
