/*
 * Extends CVerbLuft with sizing steps, while archive handling, copying, proposals and edits go on
 * to the base class. The sizing steps change no values.
 */
#include "appliances/CVerbLuftTRGI.h"

CVerbLuftTRGI::CVerbLuftTRGI(CAufBauE *owner) : CVerbLuft(owner) {}
CVerbLuftTRGI::~CVerbLuftTRGI() = default;
void CVerbLuftTRGI::Serialize(CArchive &ar) {
    CVerbLuft::Serialize(ar);
}
void CVerbLuftTRGI::CopyFrom(const CVerbLuftTRGI &other) {
    CVerbLuft::CopyFrom(other);
}
// Creates the derived type, so a copy made through an IVerbLuft pointer stays a CVerbLuftTRGI. The
// owner is not passed on to it.
std::unique_ptr<IVerbLuft> CVerbLuftTRGI::Clone() const {
    auto c = std::make_unique<CVerbLuftTRGI>();
    c->CopyFrom(*this);
    return c;
}
void CVerbLuftTRGI::CalcLuftvolumenstrom() {}
void CVerbLuftTRGI::SizeByPressure() {}
void CVerbLuftTRGI::SizeByTable() {}
void CVerbLuftTRGI::CalcDimensions() {}
// The ratio is 1.1 for any argument.
double CVerbLuftTRGI::GetSideRatio(int) {
    return 1.1;
}
int CVerbLuftTRGI::ReadTrgiZvshk() {
    return 0;
}
void CVerbLuftTRGI::SetProposal(CWerte *value) {
    CVerbLuft::SetProposal(value);
}
int CVerbLuftTRGI::OnValueEdited(CWerte *value) {
    return CVerbLuft::OnValueEdited(value);
}
void CVerbLuftTRGI::DefineTrgiValues() {}
void CVerbLuftTRGI::RunSizing() {}
void CVerbLuftTRGI::EnsureOwner() {}
