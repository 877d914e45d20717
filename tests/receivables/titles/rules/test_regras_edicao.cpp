// Which fields of a receivable title stay open, by state, origin, the user's
// right and the configuration: one table; then the switches of the
// discount, the currency of a title with receipts and the origin items.
#include "receivables/titles/rules/regras_edicao.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace receivables {
namespace {

// Open: an edit writable and not disabled, a button enabled. Untouched: the
// rules did not name it.
enum Estado { Aberto, Fechado, Intocado };

// Both settings are optional, and an unset one means the rules left it alone. Disabled wins over
// writable: habilitado false is closed whatever somenteLeitura says, and habilitado true with
// somenteLeitura true is closed too. An entry with neither set, such as one that only changes the
// colour, counts as untouched.
Estado estado(const Controles& r, const QString& nome) {
    const auto i = r.find(nome);
    if (i == r.end()) return Intocado;
    const EstadoControle& e = i->second;
    if (e.habilitado && !*e.habilitado) return Fechado;
    if (e.somenteLeitura) return *e.somenteLeitura ? Fechado : Aberto;
    if (e.habilitado) return Aberto;
    return Intocado;
}

// One row of the table: the context and the controls expected in each state. A control named in
// none of the three lists is not checked.
struct Caso {
    const char* nome;
    ContextoEdicao contexto;
    QStringList abertos, fechados, intocados;
};

// The right defaults to "1", the user who may change titles. The table also uses "0" for a user
// without the right and "" for one without an employee row.
ContextoEdicao ctx(bool inserindo, const char* origem, const char* direito = "1") {
    ContextoEdicao c;
    c.inserindo = inserindo;
    c.origem = origem;
    c.alterarTitulo = direito;
    return c;
}

TEST(RegrasEdicao, StateOriginRightAndConfiguration) {
    const QStringList datas{"DBDateEdit_Emissao", "AdrockDBDateTimeEdit2", "DBDateEdit_Vencimento"};
    // Takes the context by value, changes the copy and returns it, so that a case with extra flags
    // can be written inside the table.
    auto com = [](ContextoEdicao c, auto muda) {
        muda(c);
        return c;
    };
    const Caso casos[] = {
        {"new title", ctx(true, "D"),
         QStringList{"DBEdit1", "DBEdit2", "b_cliente", "DBEdit4", "DBEdit8", "DBEdit27", "DBEdit13", "b_indice"} + datas,
         {}, {}},
        {"new reimbursement of a supplier advance",
         com(ctx(true, "D"), [](ContextoEdicao& c) { c.adiantamentoFornecedorDetalhe = true; }),
         {"DBEdit1", "DBEdit4", "b_representante"}, {"DBEdit2", "b_cliente"}, {}},
        {"invoiced title", ctx(false, "F"), {"DBEdit27"},
         QStringList{"DBEdit1", "DBEdit2", "b_cliente", "DBEdit16", "DBEdit3", "DBEdit15", "DBEdit4", "DBEdit13",
                     "b_indice"} + datas,
         {"DBEdit12", "DBEdit8"}},
        {"invoiced title while its note is invoiced",
         com(ctx(false, "F"), [](ContextoEdicao& c) { c.telaNotaSaida = true; }), {"DBEdit4", "DBEdit27"},
         {"DBEdit1", "DBEdit2"}, {}},
        {"integrated invoiced title of a company without collection species",
         com(ctx(false, "F"),
             [](ContextoEdicao& c) {
                 // The two flags together open fields that the plain invoiced title keeps closed,
                 // such as DBEdit2 and DBEdit16; DBEdit1 and DBEdit3 stay closed.
                 c.especieCobrancaParametroZero = true;
                 c.integrado = true;
             }),
         {"DBEdit2", "DBEdit16", "DBEdit8", "DBEdit6", "b_cliente", "b_Especie_Cobranca"}, {"DBEdit1", "DBEdit3"}, {}},
        {"school fee of a company without collection species",
         com(ctx(false, "M"),
             [](ContextoEdicao& c) {
                 // The same two flags as in the invoiced case, but under origin "M" DBEdit2,
                 // DBEdit6 and DBEdit8 are closed: the origin decides what the flags open.
                 c.especieCobrancaParametroZero = true;
                 c.integrado = true;
             }),
         {"DBEdit27"}, {"DBEdit6", "DBEdit8", "DBEdit2"}, {}},
        {"forecast", ctx(false, "P"),
         QStringList{"DBEdit12", "DBEdit1", "DBEdit4", "DBEdit13", "DBEdit6", "DBEdit8", "b_indice"} + datas,
         {"DBEdit2", "b_cliente"}, {}},
        {"typed title, user without the right", ctx(false, "D", "0"), {"DBEdit30", "b_empresa"},
         QStringList{"DBEdit4", "DBEdit2", "b_cliente", "DBEdit8", "b_Especie_Cobranca", "DBEdit13", "DBEdit1"} + datas,
         {"DBEdit12", "B_Especie", "DBEdit27"}},
        {"contract, user without an employee row", ctx(false, "T", ""), {}, QStringList{"DBEdit4", "DBEdit2"} + datas,
         {"DBEdit12"}},
        {"advance, user with the right", ctx(false, "A"),
         QStringList{"DBEdit12", "B_Especie", "DBEdit4", "DBEdit2", "b_cliente", "DBEdit8", "DBEdit13"} + datas, {}, {}},
        {"read-only opening", com(ctx(false, "D", "0"), [](ContextoEdicao& c) { c.consulta = true; }), {}, {},
         {"DBEdit1", "DBEdit2", "DBEdit4", "b_cliente", "DBEdit30"}},
        {"replicated data", com(ctx(false, "O"), [](ContextoEdicao& c) { c.replicacaoDados = true; }), {"DBEdit4"},
         {"DBEdit30", "b_empresa"}, {}},
    };
    for (const Caso& c : casos) {
        // Each case starts from an empty map. With a shared one, an entry left by an earlier case
        // would hide that the rules did not name the control.
        Controles r;
        RegraEstadoOrigem(c.contexto, r);
        // The case and the control are printed on failure, since the loops run all cases through
        // the same three checks.
        for (const QString& n : c.abertos) EXPECT_EQ(estado(r, n), Aberto) << c.nome << ": " << n.toStdString();
        for (const QString& n : c.fechados) EXPECT_EQ(estado(r, n), Fechado) << c.nome << ": " << n.toStdString();
        for (const QString& n : c.intocados) EXPECT_EQ(estado(r, n), Intocado) << c.nome << ": " << n.toStdString();
    }
}

TEST(RegrasEdicao, LockingATitleSentForApprovalKeepsTheCommitmentOnlyForTypedTitlesWithoutMandatoryApproval) {
    struct {
        const char* origem;
        bool obrigatoria;
        // The state expected of the commitment, both its edit and its button, once the title is
        // locked. Origin "D" keeps it open only while approval is not mandatory; "F" closes it
        // even then.
        Estado empenho;
    } casos[] = {{"D", false, Aberto}, {"D", true, Fechado}, {"F", false, Fechado}};
    for (const auto& c : casos) {
        ContextoEdicao x = ctx(false, c.origem);
        x.aprovacaoManualObrigatoria = c.obrigatoria;
        Controles r;
        // The second argument is the wanted state: false locks the title, true opens it again.
        HabilitaEdicaoTitulo(x, false, r);
        EXPECT_EQ(estado(r, "DBEdit3"), c.empenho) << c.origem << c.obrigatoria;
        EXPECT_EQ(estado(r, "b_empenho"), c.empenho) << c.origem << c.obrigatoria;
        for (const char* n : {"DBEdit1", "DBEdit2", "DBEdit16", "DBEdit4", "b_indice", "DBDateEdit_Vencimento"})
            EXPECT_EQ(estado(r, n), Fechado) << n;
        // DBEdit27 stays open in a locked title, for all three cases.
        EXPECT_EQ(estado(r, "DBEdit27"), Aberto);
        // Unlocking gives the new title's fields back.
        Controles u;
        // The unlocking writes to a map of its own, so the open states come from this call and are
        // not left over from the lock above.
        HabilitaEdicaoTitulo(x, true, u);
        EXPECT_EQ(estado(u, "DBEdit1"), Aberto);
        EXPECT_EQ(estado(u, "b_indice"), Aberto);
    }
}

TEST(RegrasEdicao, DiscountDateCurrencyBankAndOriginItems) {
    // The discount date: kept only while the discount is open and not zero.
    struct {
        bool aberto;
        QVariant desconto;
        // limpa is the expected return value, whether the discount date is to be cleared;
        // travaData is whether the date's control gets closed. The two differ in the last case: a
        // closed discount of 10 keeps its date, but locked. A null discount counts as zero.
        bool limpa, travaData;
    } descontos[] = {{true, 10, false, false}, {true, 0, true, true}, {true, QVariant(), true, true},
                     {false, 10, false, true}};
    for (const auto& d : descontos) {
        Controles r;
        // The function is given the discount's value and not the dataset, so the clearing itself
        // is left to the caller, told by the result.
        EXPECT_EQ(AjustaDataDesconto(d.aberto, d.desconto, r), d.limpa) << d.aberto << d.desconto.toString().toStdString();
        // Compared with closed only: where the date is not to be locked, an open control and an
        // untouched one both pass.
        EXPECT_EQ(estado(r, "DBDateEdit4") == Fechado, d.travaData);
    }
    Controles t;
    HabilitaDesconto(false, t);
    EXPECT_EQ(estado(t, "DBEdit7"), Fechado);
    EXPECT_EQ(estado(t, "DBDateEdit4"), Fechado);
    // Closing the discount also repaints its edit, in the menu colour.
    EXPECT_EQ(*t["DBEdit7"].cor, Cor::Menu);

    // A title with receipts cannot change its currency; the read-only opening opens nothing.
    const ContextoEdicao d = ctx(false, "D");
    Controles m;
    // The currency's edit and its button are closed together; closing the edit alone would leave
    // the button as a way to change it.
    RegraMoeda(d, true, true, m);
    EXPECT_EQ(estado(m, "DBEdit13"), Fechado);
    EXPECT_EQ(estado(m, "b_indice"), Fechado);
    Controles m2;
    ContextoEdicao consulta = d;
    consulta.consulta = true;
    RegraMoeda(consulta, true, false, m2);
    // Empty means that no control was named at all, not that they were named as closed.
    EXPECT_TRUE(m2.empty());

    // A bank-tied collection species without correspondent bank fixes the bank.
    Controles b;
    // The species code is given in lower case here and still counts as the bank-tied one. With the
    // flag false, the call below leaves the bank's button open.
    RegraBancoOrigemD(d, "co", true, b);
    EXPECT_EQ(estado(b, "DBEdit27"), Fechado);
    Controles b2;
    RegraBancoOrigemD(d, "CO", false, b2);
    EXPECT_EQ(estado(b2, "b_banco"), Aberto);

    // Origin items: "Diversos" and "Previsões" for a new title only; "Conversão" never.
    EXPECT_EQ(ItensOrigem(ctx(true, "D"), 6), (std::vector<bool>{true, true, false, false, false, false}));
    // Being new is not enough: under origin "F" a new title has no item open either.
    EXPECT_EQ(ItensOrigem(ctx(true, "F"), 6), std::vector<bool>(6, false));
    // The second argument sets the length of the result, one flag for each item in its order, so a
    // seventh item is answered too.
    EXPECT_EQ(ItensOrigem(ctx(false, "D"), 7), std::vector<bool>(7, false));

    // A title of a shipment keeps its client, companies and origin.
    Controles s;
    // The rule is given no ContextoEdicao, so the title's origin and the user's right have no
    // bearing on what it closes.
    RegraRomaneio(s);
    for (const char* n : {"AdrockDBRadioGroup1", "DBEdit2", "b_cliente", "DBEdit11", "b_Local", "DBEdit30", "b_empresa"})
        EXPECT_EQ(estado(s, n), Fechado) << n;
}

}  // namespace
}  // namespace receivables
