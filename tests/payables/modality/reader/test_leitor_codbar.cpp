// The reader's target field by paying bank, launch form and Bradesco layout.
#include "payables/modality/reader/leitor_codbar.h"

#include <gtest/gtest.h>

namespace {

namespace pm = payables::modalidade;

// The bank alone does not settle the target. For bank 33 the launch form chooses the field, and
// for bank 237 with form "11" the layout does: "CNAB 240" and "PAGFOR" lead to different edits. An
// empty name means there is no field to read into, as for bank 104.
TEST(LeitorCodBar, TargetByBankAndLaunchForm) {
    struct Caso {
        int banco;
        const char* modalidade;
        const char* leiaute;
        const char* alvo;
    } casos[] = {
        {1, "11", "", "edtCodBarBB"},
        {33, "11", "", "edtCodBarraSantanderCtaTriComCodigoBarra"},
        {33, "31", "", "edtCodBarSantander"},
        {237, "30", "CNAB 240", "edtCodBarBradesco"},
        {237, "11", "CNAB 240", "edtCodBarraBradescoCtaTriComCodigoBarra"},
        {237, "11", "PAGFOR", "ed_Codigo_Barra"},
        {422, "11", "", "edtSafraCodBarraTT"},
        {756, "11", "", "EdtCodBarraSicoobCtaTriComCodigoBarra"},
        {756, "30", "", "EdtCodBarraSicoob"},
        {104, "30", "", ""},
        {0, "", "", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(pm::AlvoLeitor(c.banco, c.modalidade, c.leiaute), QString::fromUtf8(c.alvo)) << c.banco << " " << c.modalidade;
    // Blanks and tabs are cut at both ends, but the leading zeros of "0019" stay, as they are part
    // of the code.
    EXPECT_EQ(pm::TextoLeitura("  0019 \t"), "0019");
    EXPECT_EQ(pm::LampadasLeitor().size(), 16);
}

}  // namespace
