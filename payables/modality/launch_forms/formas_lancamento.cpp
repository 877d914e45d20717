/*
 * Holds the launch forms of nine bank lists as constant tables and turns a chosen position into
 * the values, layout and notices for a modality row. EscolheLancamento finds the table through
 * tabelaDe, lays down the list's defaults for a new row, lets passoDoItem write over them, and
 * then applies rules tied to positions or codes. Pag-For and HSBC build their result in their own
 * functions instead, and Banco do Brasil just returns flags. Nothing of this touches a widget or
 * the database. The last two functions do use a session, to look up a title's supplier bank and to
 * store the account in the supplier's record.
 */
#include "payables/modality/launch_forms/formas_lancamento.h"

#include <hostdb/hostdb.h>

#include <iterator>

namespace payables::modalidade {

namespace {

// Effects of an item beyond its writes.
enum Efeito : unsigned {
    // One bit each, so a row can join several with |. Itaú's PIX transfer carries PixFornecedor,
    // SemBanco, SemConta and SemQrCode: 16 + 8 + 2 + 64 = 90.
    SemContribuinte = 1u << 0,  // TIPO_CONTRIBUINTE, ID_CONTRIBUINTE cleared
    SemConta = 1u << 1,         // agency, agency digit, account and account digit cleared
    SemContaCorrente = 1u << 2, // account and account digit cleared
    SemBanco = 1u << 3,         // CODIGO_BANCO_FORNECEDOR and BANCO_CREDITO cleared
    PixFornecedor = 1u << 4,    // an empty key and key type take the supplier's
    SemChave = 1u << 5,         // TIPO_CHAVE and CHAVE_PIX cleared
    SemQrCode = 1u << 6,        // PIX_QRCODE cleared
    Transferencia = 1u << 7,    // Santander: the observation can be sent
    SemFilial = 1u << 8,        // CODIGO_FILIAL cleared
    FinalidadeFgts = 1u << 9,   // new row: FINALIDADE_DOC "22", "98" without FGTS
};

// A column written by an item: `valor` nullptr clears it.
struct Escrita {
    // A null name marks an unused slot, which passoDoItem skips. That differs from a set name with
    // a null `valor`, which is a real write of null.
    const char* coluna = nullptr;
    const char* valor = nullptr;
    // When false, the value is written on edits too and replaces what the row held.
    bool soNovo = false;  // only while the row is inserted
};

// One choice of a list. Trailing members may be left out and then mean no effects, no writes and
// no sub-page. A row holds at most three writes; a fourth needs a larger array.
struct Item {
    const char* legenda;
    const char* codigo;
    unsigned efeitos = 0;
    Escrita escritas[3] = {};
    const char* pagina = nullptr;  // sub-page made active
};

constexpr bool N = true;  // a write of a new row only

// Row order matters: EscolheLancamento keeps the favoured party's name and person type for
// positions 0 to 4 and 15 to 18 and clears them for the rest. Inserting a row in the middle shifts
// those ranges.
const Item kReal[] = {
    {"Crédito em Conta Corrente", "01", SemContribuinte, {{"CODIGO_BANCO_FORNECEDOR", "356"}}},
    {"Cheque Pagamento / Administrativo", "02", SemContaCorrente | SemContribuinte},
    {"DOC / TED", "03", SemContribuinte},
    {"Recibo (OP à Disposição)", "10", SemContaCorrente | SemContribuinte, {{"CODIGO_BANCO_FORNECEDOR", "356"}}},
    {"Pagamento de Contas e Tributos com Código de Barras", "11", FinalidadeFgts},
    {"Tributo - DARF Normal", "16", 0, {{"FINALIDADE_DOC", "22", N}}},
    {"Tributo - GPS (Guia da Previdência Social)", "17", 0, {{"FINALIDADE_DOC", "22", N}}},
    {"Tributo - DARF Simples", "18", 0,
     {{"FINALIDADE_DOC", "22", N}, {"CODIGO_RECEITA_TRIBUTO", "6106", N}, {"VALOR_RECEITA_BRUTA_ACUMULADA", "0", N}}},
    {"Pagamento com Autenticação", "20"},
    {"Tributo - GARE SP ICMS", "22", 0, {{"FINALIDADE_DOC", "22", N}}},
    {"Tributo - GARE SP DR", "23", 0, {{"FINALIDADE_DOC", "22", N}}},
    {"Tributo - GARE SP ITCMD", "24", 0, {{"FINALIDADE_DOC", "22", N}}},
    {"Tributo - IPVA SP", "25", 0, {{"FINALIDADE_DOC", "22", N}}},
    {"Tributo - Licenciamento SP", "26", 0, {{"FINALIDADE_DOC", "22"}}},
    {"Tributo - DPVAT SP", "27", 0, {{"FINALIDADE_DOC", "22"}, {"NUMERO_PARCELA_NOTIFICACAO", "5"}}},
    {"Liquidação de Títulos do Próprio Banco", "30", 0, {{"FINALIDADE_DOC", "98"}}},
    {"Pagamento de Títulos de Outros Bancos", "31", SemContribuinte, {{"FINALIDADE_DOC", "98"}}},
    {"TED - Outra Titularidade", "41", SemContribuinte},
    {"TED - Mesma Titularidade", "43", SemContribuinte},
};

// Writes without N also apply to an edited row. So choosing "03" clears FINALIDADE_DOC on both new
// and edited rows, while "04" puts "7" there just on a new one.
const Item kUnibanco[] = {
    {"Crédito em Conta Corrente de Outros Bancos (DOC / TED)", "01", SemContribuinte, {{"FINALIDADE_DOC", "2", N}}},
    {"Crédito em Conta Corrente do Unibanco", "02", SemContribuinte,
     {{"FINALIDADE_DOC", "2", N}, {"CODIGO_COMPENSACAO", "5", N}, {"CODIGO_BANCO_FORNECEDOR", "409"}}},
    {"OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial", "03", SemContribuinte,
     {{"FINALIDADE_DOC", nullptr}, {"CODIGO_BANCO_FORNECEDOR", "409"}}},
    {"Ordem Pagamento/Cheque Administrativo", "04", SemContribuinte,
     {{"CODIGO_BANCO_FORNECEDOR", "409"}, {"FINALIDADE_DOC", "7", N}}},
    {"Liquidação de Títulos do Próprio Banco", "30", SemContribuinte},
    {"Pagamento de Títulos de Outros Bancos", "31", SemContribuinte, {{"FINALIDADE_DOC", "9"}}},
    {"Tributo - DARF Simples", "05", 0,
     {{"TIPO_CONTRIBUINTE", "1"}, {"FINALIDADE_DOC", "6"}, {"CODIGO_RECEITA_TRIBUTO", "6106", N}}},
    {"Tributo - DARF Normal", "06", 0, {{"TIPO_CONTRIBUINTE", "1"}, {"FINALIDADE_DOC", "6"}}},
    {"Tributo - GPS (Guia da Previdência Social)", "07", 0, {{"TIPO_CONTRIBUINTE", "1"}, {"FINALIDADE_DOC", "6"}}},
};

// No row writes FINALIDADE_DOC or CODIGO_COMPENSACAO, so both stay cleared as EscolheLancamento
// leaves them. The cheque, "073", is the one form that keeps CODIGO_FILIAL.
const Item kCitibank[] = {
    {"DOC COMPE", "071", SemFilial},
    {"Transf. de fundos de uma conta Citibank para outra conta Citibank", "072", SemFilial},
    {"Cheque administrativo", "073"},
    {"Pagamento de título bancário (Ficha de Compensação)", "081", SemFilial},
    {"TED (novo)", "083", SemFilial},
};

// The two PIX rows must stay at positions 21 and 22, because EscolheLancamento hides
// TabCreditoCCItau by those numbers and not by code.
const Item kItau[] = {
    {"CRÉDITO EM CONTA CORRENTE NO ITAÚ", "01"},
    {"CHEQUE PAGAMENTO/ADMINISTRATIVO", "02", SemConta},
    {"DOC \"C\"", "03"},
    {"CRÉDITO EM CONTA POUPANÇA NO ITAÚ", "05"},
    {"CRÉDITO EM CONTA CORRENTE DE MESMA TITULARIDADE", "06"},
    {"DOC \"D\"", "07"},
    {"ORDEM DE PAGAMENTO À DISPOSIÇÃO", "10", SemConta},
    {"PAGAMENTO DE CONCESSIONÁRIAS", "13"},
    {"DARF NORMAL", "16"},
    {"GPS - GUIA DA PREVIDÊNCIA SOCIAL", "17"},
    {"DARF SIMPLES", "18"},
    {"IPTU", "19"},
    {"GARE - SP ICMS", "22"},
    {"IPVA", "25"},
    {"DPVAT", "27"},
    {"GR-PR - COM CÓDIGO DE BARRAS", "28"},
    {"PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", "30"},
    {"PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS", "31"},
    {"TED - OUTRO TITULAR", "41"},
    {"TED - MESMO TITULAR", "43"},
    {"CARTÃO SALÁRIO", "60"},
    {"PIX TRANSFERÊNCIA", "45", PixFornecedor | SemBanco | SemConta | SemQrCode, {{"FINALIDADE_DOC", "20"}}, "tbPIX"},
    {"PIX QR-CODE", "47", SemBanco | SemConta | SemChave, {{"FINALIDADE_DOC", "20"}}, "tbPIX"},
};

// The first row must stay first: the check for a Santander account tests position 0. Rows without
// Transferencia raise a warning when the title has an observation.
const Item kSantander[] = {
    {"Crédito em Conta Corrente", "01", Transferencia, {{"CODIGO_COMPENSACAO", "000"}}},
    {"Transferências para outros bancos (DOC, TED CIP e TED STR)", "03", Transferencia,
     {{"CODIGO_COMPENSACAO", "700"}}},
    {"Crédito em Conta Poupança", "05", Transferencia},
    {"Ordem de Pagamento/Recibo", "10", Transferencia | SemConta},
    {"Pagamento de Contas e Tributos com Código de Barras", "11"},
    {"Tributo - DARF Normal", "16"},
    {"Tributo - GPS (Guia da Previdência Social)", "17"},
    {"Tributo - DARF Simples", "18"},
    {"Caixa \"Autenticação\"", "20", Transferencia},
    {"Tributo - GARE SP ICMS", "22"},
    {"Tributo - GARE SP DR", "23"},
    {"Tributo - GARE SP ITCMD", "24"},
    {"Tributo - IPVA SP, RS e MG", "25"},
    {"Tributo - LICENCIAMENTO SP, RS e MG", "26"},
    {"Tributo - DPVAT SP, RS e MG", "27"},
    {"Liquidação de Títulos do Próprio Banco", "30"},
    {"Liquidação de Títulos outros Bancos", "31"},
    {"Ordem de Crédito por Teleprocessamento - OCT", "35"},
};

// In the order of the sorted list; the captions end as the list holds them.
const Item kBradescoCnab240[] = {
    {"Cadastro de favorecidos \t", "99"},
    {"Cartão Salário\t", "04"},
    {"Cheque Pagamento / Administrativo\t", "02", SemConta},
    {"Crédito em Conta Corrente\t", "01"},
    {"Crédito em Conta Poupança\t", "05"},
    {"Débito em Conta Corrente\t", "50"},
    {"Depósito Judicial em Conta Corrente\t", "71"},
    {"Depósito Judicial em Poupança\t", "72"},
    {"DOC/TED\t", "03"},
    {"Extrato de Conta Corrente\t", "40"},
    {"Extrato de Conta Investimento\t", "73"},
    {"Extrato para Gestão de Caixa\t", "70"},
    {"Liquidação de Títulos do Próprio Banco", "30"},
    {"OP à Disposição\t", "10"},
    {"Pagamento com Autenticação\t", "20"},
    {"Pagamento de Contas e Tributos com Código de Barras\t", "11"},
    {"Pagamento de Títulos de Outros Bancos", "31"},
    {"Pix QR-CODE", "47", SemBanco | SemConta | SemChave, {}, "TabPix"},
    {"Pix Transferência", "45", PixFornecedor | SemBanco | SemConta | SemQrCode, {}, "TabPix"},
    {"TED - Mesma Titularidade \t", "43"},
    {"TED - Outra Titularidade \t", "41"},
    {"TED para Transferência de Conta Investimento\t", "44"},
    {"Tributo - DARF Normal\t", "16"},
    {"Tributo - DARF Simples\t", "18"},
    {"Tributo - DARJ\t", "21"},
    {"Tributo - DPVAT\t", "27"},
    {"Tributo - GARE-SP DR\t", "23"},
    {"Tributo - GARE-SP ICMS\t", "22"},
    {"Tributo - GARE-SP ITCMD\t", "24"},
    {"Tributo - GPS (Guia da Previdência Social)\t", "17"},
    {"Tributo - IPTU - Prefeituras\t", "19"},
    {"Tributo - IPVA\t", "25"},
    {"Tributo - Licenciamento\t", "26"},
};

// Banco do Brasil's captions; its codes and effects are its own mapping's.
const Item kBancoDoBrasil[] = {
    {"Crédito em Conta Corrente", "01"},
    {"Crédito Administrativo", "02"},
    {"DOC/TED - Documento de Crédito", "03"},
    {"Cartão Salário", "04"},
    {"Crédito em Conta Poupança", "05"},
    {"OP à disposição", "10"},
    {"Liquidação de Títulos do próprio Banco", "30"},
    {"Pagamento de Títulos de outros Bancos", "31"},
    {"Pagamento de Contas e Tributos com Código de Barras", "11"},
    {"Tributo - DARF Normal", "16"},
    {"Tributo - GPS (Guia da Previdência Social)", "17"},
    {"Tributo - DARF Simples", "18"},
    {"Tributo - DARJ", "21"},
    {"Tributo - GARE-SP ICMS", "22"},
    {"Tributo - GARE-SP DR", "23"},
    {"Tributo - GARE-SP ITCMD", "24"},
};

// Plain captions and codes: pagFor works from the code alone, and passoDoItem is not run for this
// list, so effects or writes added here would be ignored.
const Item kBradescoPagFor[] = {
    {"Crédito Conta Corrente", "01"},
    {"Cheque OP - Ordem Pagamento", "02"},
    {"DOC - Documento Ordem de Crédito", "03"},
    {"Crédito Conta Corrente Real Time", "05"},
    {"TED CIP", "07"},
    {"TED STR", "08"},
    {"Título de Terceiro (Boleto Bancário)", "31"},
    {"Rastreamento de Titulo (DDA)", "30"},
};

// hsbc switches on the position in this table, so the order must match its cases. The last row is
// a blank choice whose empty code makes EscolheLancamento return before anything is written.
const Item kHSBC[] = {
    {"Crédito Conta Corrente", "01"},
    {"Crédito Administrativo", "02"},
    {"DOC - Documento de Crédito", "03"},
    {"Crédito em Conta Poupança", "05"},
    {"Emissão de Cheque Salário", "07"},
    {"Arrecadação de Tributos Federais", "34"},
    {"Liquidação de Títulos em Carteira de Cobrança no HSBC", "30"},
    {"Liquidação de Títulos em Carteira em outros Bancos", "31"},
    {" ", ""},
};

// A view of one of the constant arrays above. It owns nothing, and the arrays live as long as the
// program, so copies can be passed around freely.
struct Tabela {
    const Item* itens;
    int n;
};

// Takes the length from the array's type, so a row added to a table is counted without a number to
// update.
template <size_t K>
Tabela tabela(const Item (&a)[K]) {
    // The count becomes an int because it is compared with an int position that may be -1.
    return {a, int(K)};
}

// A new list needs its case here, or it falls through to the empty table below.
Tabela tabelaDe(ListaLancamento l) {
    switch (l) {
    case ListaLancamento::BradescoPagFor: return tabela(kBradescoPagFor);
    case ListaLancamento::HSBC: return tabela(kHSBC);
    case ListaLancamento::BancoDoBrasil: return tabela(kBancoDoBrasil);
    case ListaLancamento::Real: return tabela(kReal);
    case ListaLancamento::Unibanco: return tabela(kUnibanco);
    case ListaLancamento::Citibank: return tabela(kCitibank);
    case ListaLancamento::Itau: return tabela(kItau);
    case ListaLancamento::Santander: return tabela(kSantander);
    case ListaLancamento::BradescoCnab240: return tabela(kBradescoCnab240);
    }
    // With a count of 0 no position is in range, so the caller sees the same as with nothing
    // chosen.
    return {nullptr, 0};
}

// Null, empty and all-space values count as blank. A numeric 0 does not, since its text is "0";
// pagFor therefore tests for a bank above 0 separately.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// Gives a table's text the type its column is written with.
QVariant valorDe(const char* coluna, const char* valor) {
    // A null QVariant is what clears the column, so this must come before the text is read.
    if (!valor) return {};
    const QString c = QLatin1String(coluna);
    // These two go out as integers, for example "409" as 409. The other columns stay text, so a
    // code such as "000" keeps its zeros.
    if (c == "CODIGO_BANCO_FORNECEDOR" || c == "VALOR_RECEITA_BRUTA_ACUMULADA") return QString::fromLatin1(valor).toInt();
    return QString::fromUtf8(valor);
}

// Stores an explicit null under each name. Leaving the name out would mean something else: that
// this choice has nothing to write to the column.
void limpa(Exibicao& x, std::initializer_list<const char*> colunas) {
    for (const char* c : colunas) x.valores[QLatin1String(c)] = QVariant();
}

// Code and id of the INSS parameter are cleared together, so that the shown code never outlives
// the link behind it.
void semInss(Exibicao& x) { limpa(x, {"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"}); }

// The item's own step: its code, writes and effects.
void passoDoItem(const Item& it, const EstadoLancamento& e, Exibicao& x) {
    // Runs after the list's defaults, so whatever the item sets replaces them. The code stays
    // text, which keeps the leading zero of "01".
    x.valores["MODALIDADE_PAGAMENTO"] = QLatin1String(it.codigo);
    // Writes come before the clearing effects, so a column named in both would end up null.
    for (const Escrita& w : it.escritas)
        if (w.coluna && (!w.soNovo || e.inserindo)) x.valores[QLatin1String(w.coluna)] = valorDe(w.coluna, w.valor);
    const unsigned f = it.efeitos;
    // On a new Real row this also takes back the TIPO_CONTRIBUINTE "2" that was set as a default
    // just before.
    if (f & SemContribuinte) limpa(x, {"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"});
    if (f & SemConta)
        limpa(x, {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
                  "DIGITO_CONTA_FORNECEDOR"});
    // The agency stays, unlike with SemConta, which clears the agency and its digit as well.
    if (f & SemContaCorrente) limpa(x, {"CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"});
    if (f & SemBanco) limpa(x, {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO"});
    if (f & SemChave) limpa(x, {"TIPO_CHAVE", "CHAVE_PIX"});
    if (f & SemQrCode) limpa(x, {"PIX_QRCODE"});
    if (f & SemFilial) limpa(x, {"CODIGO_FILIAL"});
    // Just a flag: the supplier's key is not among the inputs here, so whoever applies the result
    // has to fill it in.
    if (f & PixFornecedor) x.pixFornecedor = true;
    // Replaces the "20" that Real sets on a new row: pagamentoFgts 0 gives "98" and any other
    // value gives "22". An edited row keeps its FINALIDADE_DOC.
    if ((f & FinalidadeFgts) && e.inserindo) x.valores["FINALIDADE_DOC"] = e.pagamentoFgts == 0 ? "98" : "22";
}

// The Pag-For page as its handler lays it out: the showing's set-up and the
// display switch's rules of the code.
Exibicao pagFor(const QString& codigo, const EstadoLancamento& e) {
    // The same line state feeds both rule functions, so the set-up and the display switch judge
    // the same code and bank.
    EstadoLinha l;
    l.banco = 237;
    l.leiaute = "PAGFOR";
    l.modalidade = codigo;
    l.inserindo = e.inserindo;
    l.bancoFornecedor = e.bancoFornecedor;
    Exibicao x = PreparaPaginaNaExibicao(l);
    Exibicao y = AtualizaTelaModalidade(l);
    // Both entries must go before the merge, so that the display switch's result has no say over
    // these two controls.
    y.visivel.remove("TabPix");
    y.visivel.remove("pnlObservacao");
    Mescla(x, y);
    // Set after the merge, so the page control is shown whatever the two rule sets said about it.
    x.visivel["PageControl2"] = true;
    // Code "31" leaves the supplier's bank through the title-bank exit just when a bank is known.
    // Blank and 0 both skip it.
    if (codigo == "31" && !vazio(e.bancoFornecedor) && e.bancoFornecedor.toInt() > 0) x.saiBancoTitulo = true;
    return x;
}

// Builds the HSBC result from the page set-up plus rules per position. The caller has already
// turned away positions out of range and the blank row, and adds the code afterwards.
Exibicao hsbc(int item, const QString& codigo, const EstadoLancamento& e) {
    EstadoLinha l;
    l.banco = 399;
    l.modalidade = codigo;
    Exibicao x = PreparaPaginaNaExibicao(l);
    // Judged once from the incoming row, so the writes below do not change the answer.
    const bool semBanco = vazio(e.bancoFornecedor);
    // Fills in 399 when no bank is set and keeps a bank already there, but asks for the
    // supplier-bank exit in both cases.
    auto banco399 = [&] {
        if (semBanco) x.valores["CODIGO_BANCO_FORNECEDOR"] = 399;
        x.saiBancoFornecedor = true;
    };
    // Positions 5 to 7 leave the INSS parameter as it is.
    if (item >= 0 && item <= 4) semInss(x);
    switch (item) {
    case 0:
        // An edited row keeps its own account type here, while position 3 forces "2" on new and
        // edited rows alike.
        if (e.inserindo) x.valores["TIPO_CONTA"] = "1";
        banco399();
        break;
    case 1:
    case 4: banco399(); break;
    case 3:
        x.valores["TIPO_CONTA"] = "2";
        banco399();
        break;
    case 5:
        x.valores["FINALIDADE_DOC"] = "95";
        banco399();
        break;
    case 6:
        x.valores["TIPO_CONTA"] = "1";
        x.valores["FINALIDADE_DOC"] = "1";
        // Not banco399(), because this form needs the title-bank exit and not the supplier-bank
        // one.
        if (semBanco) x.valores["CODIGO_BANCO_FORNECEDOR"] = 399;
        x.saiBancoTitulo = true;
        break;
    case 7:
        // This form pays titles of other banks, so a 399 left by an earlier choice is cleared. A
        // bank of 341, say, stays.
        if (!semBanco && e.bancoFornecedor.toInt() == 399) x.valores["CODIGO_BANCO_FORNECEDOR"] = QVariant();
        x.valores["TIPO_CONTA"] = "1";
        x.valores["FINALIDADE_DOC"] = "1";
        // This caption differs from the one in kHSBC, so code that looks an item up by its caption
        // must allow for both.
        x.legenda = QString::fromUtf8("Liquidação de Títulos em Carteira de Cobrança em outros Bancos");
        break;
    // Position 2, the DOC, lands here: it needs no more than the page set-up and the INSS clearing
    // above.
    default: break;
    }
    return x;
}

}  // namespace

const QList<ItemLancamento>& ItensLancamento(ListaLancamento lista) {
    // Each list is built on first use and then kept for the program's life. QMap holds entries in
    // separate nodes, so a returned reference stays valid when another list is added later.
    static QMap<int, QList<ItemLancamento>> cache;
    QList<ItemLancamento>& l = cache[int(lista)];
    if (l.isEmpty()) {
        const Tabela t = tabelaDe(lista);
        // Captions are decoded as UTF-8 and copied whole, with the trailing tabs and spaces some
        // of them have. Trimming them would break comparisons with the list's own text.
        for (int i = 0; i < t.n; ++i)
            l.append({QString::fromUtf8(t.itens[i].legenda), QLatin1String(t.itens[i].codigo)});
    }
    return l;
}

// Keeps the table's order, so an index into this list can be passed to EscolheLancamento as
// `item`.
QStringList LegendasLancamento(ListaLancamento lista) {
    QStringList l;
    for (const ItemLancamento& i : ItensLancamento(lista)) l << i.legenda;
    return l;
}

// The order is defaults, item, then corrections, and a later write to a column wins. Real with
// position 5 on a new row first sets FINALIDADE_DOC "20" and person type "F"; the item turns the
// first into "22", and the range check then clears the second.
Lancamento EscolheLancamento(ListaLancamento lista, int item, const EstadoLancamento& e) {
    Lancamento r;
    Exibicao& x = r.x;
    const Tabela t = tabelaDe(lista);
    // -1 and positions past the end both give no item and an empty code. Most lists still apply
    // their defaults and clearings then.
    const Item* it = item >= 0 && item < t.n ? &t.itens[item] : nullptr;
    const QString codigo = it ? QLatin1String(it->codigo) : QString();
    switch (lista) {
    case ListaLancamento::BancoDoBrasil:
        // Returns with no values at all, not even MODALIDADE_PAGAMENTO: that is left to the
        // separate mapping the flag asks for.
        r.ajustaBB = true;
        r.atualizaTela = true;
        return r;
    case ListaLancamento::BradescoPagFor:
        if (!it) return r;
        // Replaces the whole result, so the code has to be written after it. atualizaTela stays
        // false, as pagFor has already merged in the display switch's rules.
        x = pagFor(codigo, e);
        x.valores["MODALIDADE_PAGAMENTO"] = codigo;
        return r;
    case ListaLancamento::HSBC:
        if (!it || codigo.isEmpty()) return r;
        x = hsbc(item, codigo, e);
        x.valores["MODALIDADE_PAGAMENTO"] = codigo;
        return r;
    case ListaLancamento::Real:
        semInss(x);
        if (e.inserindo) {
            x.valores["TIPO_PESSOA_FAVORECIDO"] = "F";
            x.valores["TIPO_CONTRIBUINTE"] = "2";
            x.valores["FINALIDADE_DOC"] = "20";
        }
        if (it) passoDoItem(*it, e, x);
        // Must follow passoDoItem and the defaults: for the tax forms, "20" and no choice at all
        // it removes the "F" set above.
        if (!((item >= 0 && item <= 4) || (item >= 15 && item <= 18))) {
            x.valores["RAZAO_SOCIAL_FAVORECIDO"] = QVariant();
            x.valores["TIPO_PESSOA_FAVORECIDO"] = QVariant();
        }
        break;
    case ListaLancamento::Unibanco:
        semInss(x);
        if (e.inserindo) {
            x.valores["TIPO_PESSOA_FAVORECIDO"] = "F";
            x.valores["CODIGO_COMPENSACAO"] = "5";
        }
        if (it) passoDoItem(*it, e, x);
        break;
    case ListaLancamento::Citibank:
        semInss(x);
        // Cleared on edits too, so values left by another bank's form do not stay in the row.
        limpa(x, {"FINALIDADE_DOC", "CODIGO_COMPENSACAO"});
        if (e.inserindo) x.valores["TIPO_PESSOA_FAVORECIDO"] = "F";
        if (it) passoDoItem(*it, e, x);
        break;
    case ListaLancamento::Itau:
    case ListaLancamento::BradescoCnab240:
        if (e.inserindo) {
            x.valores["TIPO_PESSOA_FAVORECIDO"] = "F";
            x.valores["TIPO_CONTRIBUINTE"] = "2";
            // A default for new rows. Itaú's PIX items write "20" themselves, so edited rows get
            // it as well.
            x.valores["FINALIDADE_DOC"] = lista == ListaLancamento::Itau ? "20" : "01";
        }
        if (it) passoDoItem(*it, e, x);
        // Code "16", DARF Normal, is the one form that keeps the INSS parameter here. With nothing
        // chosen the code is empty and the parameter is cleared.
        if (codigo != "16") semInss(x);
        if (it && it->pagina) {
            // Each bank has its own page control, and the item's `pagina` names a sheet inside it,
            // so the two must be set as a pair.
            x.controle = lista == ListaLancamento::Itau ? "pgFormaLancItau" : "pgFormaLancBradesco";
            x.subPagina = QLatin1String(it->pagina);
        }
        if (lista == ListaLancamento::Itau && (item == 21 || item == 22)) x.visivel["TabCreditoCCItau"] = false;
        break;
    case ListaLancamento::Santander:
        semInss(x);
        // Position 0 is left out because its bank is settled from e.bancoFornecedor below. Having
        // no choice, -1, does ask for the refresh while editing.
        r.refrescaBancoSantander = e.editando && item != 0;
        if (e.inserindo) x.valores["FINALIDADE_DOC"] = "20";
        if (it) passoDoItem(*it, e, x);
        // Text that is no number converts to 0, so it too counts as not being 33 and brings the
        // notice.
        if (item == 0 && (vazio(e.bancoFornecedor) || e.bancoFornecedor.toInt() != 33)) {
            r.avisos.append({QString::fromUtf8(".:: Somente Transferência Bancária ::."),
                             QString::fromUtf8("Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma conta no "
                                               "Banco Santander para efetuar o pagamento!!")});
            // The notice does not stop the choice: the row goes on with bank 33.
            x.valores["CODIGO_BANCO_FORNECEDOR"] = 33;
        }
        if (codigo != "16") semInss(x);
        // Having no item counts as a form that cannot send the observation, so the warning also
        // appears then. Its empty caption selects the warning dialog.
        if (!(it && (it->efeitos & Transferencia)) && e.observacaoPagFor)
            r.avisos.append({{},
                             QString::fromUtf8("Atenção! O Título possui observação Pagamento Eletrônico e a "
                                               "Modalidade selecionada não permite o envio.\r\nPor Favor verificar.")});
        break;
    }
    // Reached by the lists that leave the loop of cases with break; the early returns above decide
    // the flag for themselves.
    r.atualizaTela = true;
    return r;
}

// A null idModalidade matches no modality row, and the LEFT JOIN then still yields the title with
// the supplier's bank. The lowest id among the active accounts makes the last fallback a single
// value. An unknown title gives a null result.
QVariant BancoFornecedorDoTitulo(hostdb::Session& s, const QVariant& titulo, const QVariant& idModalidade) {
    auto q = s.prepare(
        "SELECT NVL(M.CODIGO_BANCO_FORNECEDOR, NVL(F.CODIGO_BANCO, "
        "       (SELECT C.CODIGO_BANCO FROM KARVO_FIN.CONTA_CORRENTE_ENTIDADE C "
        "         WHERE C.ID_CONTA_CORRENTE_ENTIDADE = (SELECT MIN(C2.ID_CONTA_CORRENTE_ENTIDADE) "
        "                 FROM KARVO_FIN.CONTA_CORRENTE_ENTIDADE C2 "
        "                WHERE C2.ID_ENTIDADE = F.ID_ENTIDADE AND C2.ATIVA = 1)))) CODIGO_BANCO "
        "  FROM KARVO_FIN.TITULO_PAGAR T "
        "  JOIN KARVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR "
        "  LEFT JOIN KARVO_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = :titulo_modalidade "
        " WHERE T.SEQUENCIAL_TITULO_PAGAR = :titulo");
    q->bind("titulo_modalidade", idModalidade);
    q->bind("titulo", titulo);
    q->execute();
    return q->next() ? q->value(0) : QVariant();
}

void AtualizaDadosBancariosFornecedor(hostdb::Session& s, const QVariant& fornecedor, const QVariantMap& linha) {
    // Checks a field and hands back its trimmed text, not the number, so "0123" keeps its zero.
    // Blank becomes null. Text that toLongLong cannot read, including one too long for 64 bits,
    // raises 1722, Oracle's invalid number error.
    auto numero = [&](const char* coluna) {
        const QString v = linha.value(QLatin1String(coluna)).toString().trimmed();
        bool ok = v.isEmpty();
        if (!ok) v.toLongLong(&ok);
        if (!ok) throw hostdb::Error(1722, QStringLiteral("invalid number: %1 \"%2\"").arg(QLatin1String(coluna), v));
        return v.isEmpty() ? QVariant() : QVariant(v);
    };
    // Both checks run before the UPDATE, so a bad account cannot leave a new agency stored beside
    // the old account.
    const QVariant agencia = numero("CODIGO_AGENCIA_FORNECEDOR");
    const QVariant conta = numero("CONTA_CORRENTE_FORNECEDOR");
    // All five columns are set at once. A name missing from `linha` yields a null, so a partial
    // map would blank the supplier's stored data.
    s.execute("UPDATE KARVO_MAT.FORNECEDOR SET CODIGO_BANCO = :banco, CODIGO_AGENCIA = :agencia, "
              "DIGITO_AGENCIA = :digito_agencia, CONTA_CORRENTE_FORNECEDOR = :conta, DIGITO_CONTA_CORRENTE = :digito_conta "
              " WHERE CODIGO_FORNECEDOR = :fornecedor",
              {{"banco", linha.value("CODIGO_BANCO_FORNECEDOR")},
               {"agencia", agencia},
               {"digito_agencia", linha.value("DIGITO_AGENCIA_FORNECEDOR")},
               {"conta", conta},
               {"digito_conta", linha.value("DIGITO_CONTA_FORNECEDOR")},
               {"fornecedor", fornecedor}});
}

}  // namespace payables::modalidade
