/*
 * Decides what a bank's payment page shows and which columns it writes for a given modality,
 * without touching a widget or a dataset. ControlesDoBanco finds the bank's row of control names,
 * and the rules answer with an Exibicao: maps from those names, or from column names, to the state
 * wanted. AtualizaTelaBanco gives the look of the page, while IniciaModalidadeBanco gives the
 * starting values of a row being inserted. Within one Exibicao a later write to the same key
 * replaces the earlier one, so the order of the steps matters throughout.
 */
#include "payables/modality/bank_pages/paginas_banco.h"

#include <initializer_list>

namespace payables::modalidade {

namespace {

// Filled by position, so a name must stand at the place of its field in ControlesBanco. A null
// pointer means the bank has no such control: Safra, for instance, has no bills, tax or PIX page,
// and only Sofisa has a PIX page.
const ControlesBanco kControles[] = {
    {41, "Banrisul", "tabBanrisul", "cmbBanrisulModalidade", "pgcBanrisulTipoDocumentos", "tabBanrisulContaCorrente",
     "tabBanrisulTT", "tabBanrisulContasTributosComCodigoBarras", "tabBanrisulTributo", nullptr,
     "PnlBanrisulFavorecido", "rgpBanrisulCamaraCompensacao", "edtBanrisulBancoFornecedor",
     "btnBanrisulBancoFornecedor", "edtBanrisulBancoFornecedorTT", "edtBanrisulCodBarraTT", "LblBancoFornBanrisul",
     "LblTipoCodigoBarraBanrisul", "RdGTipoLayoutTributosBanrisul", "lblBanrisulTributoNumeroReferencia",
     "edtBanrisulTributoNumeroReferencia", "lblBanrisulTributoCodPagamento", "edtBanrisulTributoCodPagamento",
     "btnBanrisulTributoCodPagamento", "ettBanrisulTributoCodPagamento", "LblExercicioBanrisul",
     "edtExercicioBanrisul", "cxDBCheckBox2", "SpeedButton35"},
    {422, "Safra", "tabSafra", "cmbSafraModalidade", "pgcSafraTipoDocumentos", "tabSafraContaCorrente",
     "tabSafraTitulo", nullptr, nullptr, nullptr, "PnlSafraFavorecido", "rgpSafraCamaraCompensacao",
     "edtSafraBancoFornecedor", "btnSafraBancoFornecedor", "edtSafraBancoFornecedorTT", "edtSafraCodBarraTT",
     "LblBancoFornSafra", "LblTipoCodigoBarraSafra", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr, "btnCadastraBancoSafra"},
    {637, "Sofisa", "tabSofisa", "cmbSofisaModalidade", "pgcSofisaTipoDocumentos", "tabSofisaContaCorrente",
     "tabSofisaTT", "tabSofisaContasTributosComCodigoBarras", "tabSofisaTributo", "tabSofisaPIX",
     "pnlSofisaFavorecido", "rgpSofisaCamaraCompensacao", "edtSofisaBancoFornecedor", "btnSofisaBancoFornecedor",
     "edtSofisaBancoFornecedorTT", "edtSofisaCodBarraTT", "LblBancoFornSofisa", "LblTipoCodigoBarraSofisa",
     "RdGTipoLayoutTributosSofisa", "lblSofisaTributoNumeroReferencia", "edtSofisaTributoNumeroReferencia",
     "lblSofisaTributoCodPagamento", "edtSofisaTributoCodPagamento", "btnSofisaTributoCodPagamento",
     "ettSofisaTributoCodPagamento", "LblExercicioSofisa", "edtExercicioSofisa", "cxDBCheckBox1", "SpeedButton36"},
    {756, "Sicoob", "TbSSicoob", "DBLkC_ModalidadeSicoob", "PgCSicoob", "TbSCreditoCCSicoob", "TbSDupBancariaSicoob",
     "TbSContasTributosComCodigoBarrasSicoob", "TbSTributoSicoob", nullptr, "PnlFavorecidoCPF_CNPJSicoob",
     "cxDBRadioGroup28", "DBEdit156", "SpeedButton29", "DBEdtCodBancoFornSicoob", "EdtCodBarraSicoob",
     "LblBancoFornSicoob", "LblTipoCodigoBarraSicoob", "RdGTipoLayoutTributosSicoob", "Label310", "DBEdit189",
     "Label320", "Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob", "DBText25", "LblExercicioSicoob",
     "DBEditExercicioSicoob", "CkBPgtoFGTSSicoob", "SpeedButton31"},
};

// Exact comparison, case included and without trimming: "01 " or "ted" would match nothing.
bool em(const QString& m, std::initializer_list<const char*> codigos) {
    for (const char* c : codigos)
        if (m == QLatin1String(c)) return true;
    return false;
}

// A "0" is not blank here, which is why tests on a bank code also ask for a number above 0.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

QString nome(const char* c) { return QLatin1String(c); }

// The account edits of a page, by the names the form gives them.
QStringList contaDe(const ControlesBanco& c) {
    // Four of the five names are put together from the bank's short name, such as
    // edtSafraAgenciaFornecedor. That pattern is relied on for Banrisul and Safra, the two banks
    // whose rules reach this function.
    const QString s = nome(c.s);
    return {nome(c.bancoFornecedor), "edt" + s + "AgenciaFornecedor", "edt" + s + "DigitoAgenciaFornecedor",
            "edt" + s + "ContaCorrenteFornecedor", "edt" + s + "DigitoContaCorrenteFornecedor"};
}

QStringList paginasDe(const ControlesBanco& c) {
    QStringList l;
    // Pages the bank lacks are skipped, so no empty name gets into the lists of hidden pages.
    for (const char* p : {c.conta, c.titulo, c.contas, c.tributo, c.pix})
        if (p) l << nome(p);
    return l;
}

// Selects one page and lists the bank's other pages in ocultas. For Banrisul's tabBanrisulTT that
// leaves the account, bills and tax pages hidden.
void mostra(Exibicao& x, const ControlesBanco& c, const char* pagina, const QString& legenda = {}) {
    x.controle = nome(c.paginas);
    x.subPagina = nome(pagina);
    x.ocultas = paginasDe(c);
    x.ocultas.removeAll(x.subPagina);
    // inicio marked each page as not visible; those marks go, so that pages are governed by
    // subPagina and ocultas alone. The page control itself is switched back on next.
    for (const QString& p : paginasDe(c)) x.visivel.remove(p);
    x.visivel[nome(c.paginas)] = true;
    x.legenda = legenda;
}

// The account page's edits editable, the bank search enabled and the bank's exit.
void contaEditavel(Exibicao& x, const ControlesBanco& c, const EstadoPagina& e) {
    for (const QString& n : contaDe(c)) x.somenteLeitura[n] = false;
    x.habilitado[nome(c.buscaBanco)] = true;
    const QVariant banco = e.linha.value("CODIGO_BANCO_FORNECEDOR");
    // A blank, a 0 or text that is not a number does not ask for the exit of the bank edit, as
    // toInt gives 0 for such text.
    if (!vazio(banco) && banco.toInt() > 0) x.saiBancoFornecedor = true;
}

// The slip is rebuilt each time the title page comes up, but the exit of its bank edit is asked
// for only when textoBancoTitulo is set.
void paginaTitulo(Exibicao& x, const ControlesBanco& c, const EstadoPagina& e, const QString& legenda = {}) {
    mostra(x, c, c.titulo, legenda);
    x.reconstroiBoleto = true;
    if (e.textoBancoTitulo) x.saiBancoTitulo = true;
}

void paginaContas(Exibicao& x, const ControlesBanco& c, const EstadoPagina& e) {
    mostra(x, c, c.contas);
    x.rotinaContas = e.linhaDigitavel ? "L" : "B";
}

// The tax page: the reference and payment code only for 16, the favoured party hidden.
void paginaTributo(Exibicao& x, const ControlesBanco& c, const QString& m, bool diaMesAno) {
    mostra(x, c, c.tributo);
    const bool darf = m == "16";
    for (const char* n : {c.lblReferencia, c.edtReferencia, c.lblCodPagamento, c.edtCodPagamento, c.btnCodPagamento,
                          c.ettCodPagamento})
        x.visivel[nome(n)] = darf;
    x.visivel[nome(c.favorecido)] = false;
    x.textos[nome(c.lblExercicio)] = diaMesAno ? QString::fromUtf8("Exercício (DDMMAAAA)")
                                               : QString::fromUtf8("Exercício (MMAAAA)");
    // The length follows the caption: DDMMAAAA takes 8 characters and MMAAAA takes 6.
    x.tamanhos[nome(c.edtExercicio)] = diaMesAno ? 8 : 6;
}

// The state each bank's rules start from. A modality that none of them knows keeps it: page
// control hidden, favoured party visible.
Exibicao inicio(const ControlesBanco& c, const EstadoPagina& e) {
    Exibicao x;
    x.visivel[nome(c.paginas)] = false;
    for (const QString& p : paginasDe(c)) x.visivel[p] = false;
    x.visivel[nome(c.favorecido)] = true;
    if (e.inserindo && (c.banco == 41 || c.banco == 422)) {
        // A null QVariant in valores means the column is to be emptied, which differs from leaving
        // the column out. The bank's rules may still put a code over this one.
        x.valores["CODIGO_COMPENSACAO"] = QVariant();
        // The key type of a PIX transfer stays: the new-row routine reads it.
        if (e.modalidade != "45") x.valores["TIPO_CHAVE"] = QVariant();
    }
    return x;
}

Exibicao banrisul(const ControlesBanco& c, const EstadoPagina& e) {
    Exibicao x = inicio(c, e);
    const QString& m = e.modalidade;
    if (em(m, {"01", "03", "05", "10", "41", "43", "45"})) {
        mostra(x, c, c.conta);
        // The PIX controls are locked for the whole account group first; the branch for 45 below
        // opens them again, so it has to come after.
        for (const char* n : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
            x.habilitado[n] = false;
        x.somenteLeitura["edt_Banrisul_chave_pix"] = true;
        contaEditavel(x, c, e);
        // Leaves the clearing house open to choice for 01 and 10 only, the other codes of this
        // group being fixed.
        x.habilitado[nome(c.camara)] = !em(m, {"03", "05", "41", "43", "45"});
        // These codes overwrite the null that inicio may have set. Outside edit state nothing is
        // written here, so merely looking at a row does not change it.
        if (e.editando) {
            if (em(m, {"03", "05"})) x.valores["CODIGO_COMPENSACAO"] = "700";
            else if (em(m, {"41", "43"})) x.valores["CODIGO_COMPENSACAO"] = "018";
        }
        if (m == "45") {
            for (const char* n : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
                x.habilitado[n] = true;
            x.somenteLeitura["edt_Banrisul_chave_pix"] = false;
            if (e.editando) x.valores["CODIGO_COMPENSACAO"] = "009";
        }
    } else if (em(m, {"20", "30", "31"})) {
        paginaTitulo(x, c, e);
    } else if (m == "11") {
        paginaContas(x, c, e);
    } else if (em(m, {"16", "17", "18"})) {
        // 16 and 18 take a full date, 17 takes month and year.
        paginaTributo(x, c, m, m != "17");
    }
    return x;
}

Exibicao safra(const ControlesBanco& c, const EstadoPagina& e) {
    Exibicao x = inicio(c, e);
    const QString& m = e.modalidade;
    if (em(m, {"CC", "DOC", "TED", "CHQ"})) {
        const bool cheque = m == "CHQ";
        mostra(x, c, c.conta,
               cheque ? QString::fromUtf8("Cheque Administrativo") : QString::fromUtf8("DOC / TED / Crédito em Conta"));
        x.visivel["pnlSafraCamaraCompensacao"] = !cheque;
        if (!cheque) {
            // The modality itself decides the clearing house: DOC gives 01, TED 02 and CC 03, so
            // the group is locked. A cheque has no clearing house and its panel is hidden.
            x.escolha[nome(c.camara)] = m == "DOC" ? "01" : m == "TED" ? "02" : "03";
            x.habilitado[nome(c.camara)] = false;
        }
        contaEditavel(x, c, e);
        x.escolha["rgSafraTipoDocumento"] = "OUT";
        x.escolha["rgSafraCodigoOcorrencia"] = "01";
    } else if (em(m, {"CAB", "COB"})) {
        paginaTitulo(x, c, e, QString::fromUtf8("Liquidação de cobrança"));
        // On the title page a value already in the row is respected; the default applies only to a
        // blank column.
        if (vazio(e.linha.value("TIPO_DOCUMENTO"))) x.escolha["rgSafraTipoDocumentoTT"] = "OUT";
        if (vazio(e.linha.value("INDICATIVO_FORMA_PAGAMENTO"))) x.escolha["rgSafraCodigoOcorrenciaTT"] = "01";
    }
    return x;
}

// Sofisa and Sicoob: the account page's DOC/TED codes set the clearing house in edit state only.
Exibicao sofisaSicoob(const ControlesBanco& c, const EstadoPagina& e) {
    Exibicao x = inicio(c, e);
    const QString& m = e.modalidade;
    // The caller sends just banks 637 and 756 here, so not being Sofisa means Sicoob.
    const bool sofisa = c.banco == 637;
    const bool conta = sofisa ? em(m, {"01", "03", "04", "05", "41", "43", "44", "50", "70"})
                              : em(m, {"01", "03", "05", "41", "43"});
    const bool docTed = sofisa ? em(m, {"03", "41", "43", "44"}) : em(m, {"03", "41", "43"});
    // For codes of two characters, comparing as text gives numeric order. The toInt test then
    // drops mixed ones: "1A" lies between "16" and "27" as text, but converts to 0.
    const bool tributo = sofisa ? m.size() == 2 && m >= "16" && m <= "27" && m.toInt() > 0 : em(m, {"16", "17", "18"});
    if (conta) {
        mostra(x, c, c.conta);
        x.habilitado[nome(c.camara)] = !docTed;
        // The exit rule of contaEditavel is repeated without its edit names, since Sicoob's
        // account edits do not follow the pattern built in contaDe.
        const QVariant banco = e.linha.value("CODIGO_BANCO_FORNECEDOR");
        if (!vazio(banco) && banco.toInt() > 0) x.saiBancoFornecedor = true;
        // On a row being inserted a DOC/TED code writes nothing here, because
        // IniciaModalidadeBanco supplies the same 700 or 018.
        if (!docTed) x.valores["CODIGO_COMPENSACAO"] = QVariant();
        else if (e.editando && !e.inserindo) x.valores["CODIGO_COMPENSACAO"] = m == "03" ? "700" : "018";
    } else if (em(m, {"30", "31"})) {
        paginaTitulo(x, c, e);
    } else if (m == "11") {
        paginaContas(x, c, e);
    } else if (tributo) {
        // Sofisa's 19 to 27 fall under month and year together with 17.
        paginaTributo(x, c, m, em(m, {"16", "18"}));
    } else if (sofisa && em(m, {"45", "47"})) {
        mostra(x, c, c.pix);
        // 45 opens the key fields and 47 the QR code field, never both.
        x.habilitado["ckb_Sofisa_tipo_chave_pix"] = m == "45";
        x.habilitado["edt_Sofisa_chave_pix"] = m == "45";
        x.habilitado["edt_sofisa_pix_qrcode"] = m == "47";
        x.escolha["ckb_sofisa_tipo_do_pagamento"] = "01";
    }
    return x;
}

const char* const kBarras[] = {"CODIGO_BARRA_BOLETO",    "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2",
                               "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO",
                               "DATA_PAGAMENTO_BOLETO"};
const char* const kTributos[] = {"ID_FGTS",         "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL",
                                 "CODIGO_RECEITA_TRIBUTO", "NUMERO_REFERENCIA_TRIBUTO", "TIPO_CONTRIBUINTE",
                                 "ID_CONTRIBUINTE", "NOME_CONTRIBUINTE", "EXERCICIO", "VALOR_OUTRAS_ENTIDADES"};
const char* const kInss[] = {"CODIGO_PARAMETRO_PAG_INSS", "DESCRICAO_PARAMETRO_PAG_INSS",
                             "ID_PARAMETRO_PAGAMENTO_INSS"};
const char* const kTransferencia[] = {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED",
                                      "INDICATIVO_FORMA_PAGAMENTO"};

// Empties each listed column, replacing a value set earlier in the same Exibicao; defaults that
// must survive have to be written after it. The array form takes the lists above, the other one
// lists written in place.
template <size_t K>
void limpa(Exibicao& x, const char* const (&colunas)[K]) {
    for (const char* c : colunas) x.valores[QLatin1String(c)] = QVariant();
}
void limpa(Exibicao& x, std::initializer_list<const char*> colunas) {
    for (const char* c : colunas) x.valores[QLatin1String(c)] = QVariant();
}

// The row's value as it stands after the writes so far.
QVariant atual(const EstadoPagina& e, const Exibicao& x, const char* coluna) {
    // Pending writes count before the stored row. If the row holds 02 in a column that was just
    // emptied in x, the answer is null and not 02.
    const QString c = QLatin1String(coluna);
    return x.valores.contains(c) ? x.valores.value(c) : e.linha.value(c);
}

void legendasTitulo(Exibicao& x, const ControlesBanco& c) {
    x.legendasVazias << nome(c.lblBancoTitulo) << nome(c.lblTipoCodBar);
}

}  // namespace

// The pointer leads into the static table, so it stays valid and must not be freed; null stands
// for a bank without a page here.
const ControlesBanco* ControlesDoBanco(int banco) {
    for (const ControlesBanco& c : kControles)
        if (c.banco == banco) return &c;
    return nullptr;
}

Exibicao AtualizaTelaBanco(const EstadoPagina& e) {
    const ControlesBanco* c = ControlesDoBanco(e.banco);
    if (!c) return {};
    switch (e.banco) {
    case 41: return banrisul(*c, e);
    case 422: return safra(*c, e);
    // Reached by 637 and 756, as banks outside the table have already returned. A bank added to
    // kControles would land here unless it gets a case of its own.
    default: return sofisaSicoob(*c, e);
    }
}

Exibicao IniciaModalidadeBanco(const EstadoPagina& e) {
    Exibicao x;
    const ControlesBanco* c = ControlesDoBanco(e.banco);
    // An existing row gets an empty result, so its stored values are not reset by changing the
    // modality.
    if (!c || !e.inserindo) return x;
    const QString& m = e.modalidade;
    x.valores["TIPO_PESSOA_FAVORECIDO"] = "F";
    // Lasts only where kTributos is not emptied afterwards: the transfer and title branches clear
    // this column again, the tax branch keeps it.
    x.valores["TIPO_CONTRIBUINTE"] = "2";
    const QVariant banco = e.linha.value("CODIGO_BANCO_FORNECEDOR");
    // Only a plain "0" is turned into null; a real bank code stays.
    if (!banco.isNull() && banco.toString().trimmed() == "0") x.valores["CODIGO_BANCO_FORNECEDOR"] = QVariant();
    const bool safra = e.banco == 422;
    if (safra) {
        x.valores["INDICATIVO_FORMA_PAGAMENTO"] = "01";
        x.valores["TIPO_DOCUMENTO"] = "OUT";
    }
    bool transferencia = false, titulo = false, tributo = false;
    // Stays empty for Safra, whose branch does not read it.
    QStringList antigos;  // the transfer codes a previous code is judged by
    switch (e.banco) {
    case 41:
        transferencia = em(m, {"01", "03", "10", "41", "43", "45"});
        titulo = em(m, {"20", "30", "31"});
        tributo = em(m, {"16", "17", "18"});
        antigos = {"01", "10", "03", "41", "43", "45"};
        break;
    case 422:
        transferencia = em(m, {"CC", "DOC", "TED", "CHQ"});
        titulo = em(m, {"CAB", "COB"});
        break;
    case 637:
        transferencia = em(m, {"01", "03", "05", "41", "43", "44", "50", "70"});
        titulo = em(m, {"30", "31"});
        tributo = m.size() == 2 && m >= "16" && m <= "27" && m.toInt() > 0;
        antigos = {"01", "03", "05", "41", "43", "44"};
        break;
    // Within this switch the default is Sicoob, the one bank of the table without a case.
    default:
        transferencia = em(m, {"01", "03", "05", "41", "43"});
        titulo = em(m, {"30", "31"});
        tributo = em(m, {"16", "17", "18"});
        antigos = {"01", "03", "05", "41", "43"};
        break;
    }
    if (transferencia) {
        limpa(x, kBarras);
        limpa(x, kTributos);
        limpa(x, kInss);
        limpa(x, {"VALOR_DOCUMENTO"});
        x.editsVazios << nome(c->codBarraTitulo);
        if (safra) {
            limpa(x, {"FINALIDADE_DOC"});
            x.fechaGrade = true;
        } else {
            x.habilitado[nome(c->camara)] = true;
            limpa(x, {"INDICATIVO_FORMA_PAGAMENTO"});
            // Coming from another transfer code keeps the bar code type. With Banrisul, going from
            // 30 to 01 clears it, going from 03 to 01 does not, and neither does a first choice
            // with no previous code.
            if (!e.anterior.isEmpty() && !antigos.contains(e.anterior)) {
                limpa(x, {"ID_TIPO_CODBAR"});
                legendasTitulo(x, *c);
            }
            x.fechaGrade = true;
            // Sofisa and Sicoob have the three defaults written whatever the row holds; Banrisul
            // only fills those that are blank.
            const bool sempre = e.banco != 41;
            for (const auto& [coluna, valor] :
                 {std::pair{"FINALIDADE_TED", "5"}, {"FINALIDADE_DOC", "20"}, {"COMP_TIPO_SERVICO", "01"}})
                if (sempre || vazio(atual(e, x, coluna))) x.valores[coluna] = valor;
            if (vazio(atual(e, x, "INDICATIVO_FORMA_PAGAMENTO"))) x.valores["INDICATIVO_FORMA_PAGAMENTO"] = "01";
            const bool docTed = e.banco == 41    ? em(m, {"03", "10", "41", "43"})
                                : e.banco == 637 ? em(m, {"03", "41", "43", "44"})
                                                 : em(m, {"03", "41", "43"});
            // Switches the clearing house off again after it was enabled above. 03 gets 700 and
            // the others 018, whereas the remaining transfer codes leave the choice open and the
            // column empty.
            if (docTed) {
                x.habilitado[nome(c->camara)] = false;
                x.valores["CODIGO_COMPENSACAO"] = m == "03" ? "700" : "018";
            } else {
                x.valores["CODIGO_COMPENSACAO"] = QVariant();
            }
            if (e.banco == 41 && m == "45") {
                // 45 is not among the DOC/TED codes, so the null just written is replaced here.
                x.valores["CODIGO_COMPENSACAO"] = "009";
                // With key type 05 the bank, account and key columns are kept; with another type,
                // or none, they are emptied. This is the value that inicio leaves in place for 45.
                if (atual(e, x, "TIPO_CHAVE").toString() != "05") {
                    limpa(x, {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
                              "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR",
                              "TIPO_CHAVE", "CHAVE_PIX"});
                }
                limpa(x, {"PIX_QRCODE", "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
                          "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO"});
                x.pixFornecedor = true;
            }
        }
        x.lembraModalidade = true;
    } else if (titulo) {
        if (safra) {
            // Listed one by one instead of using kTransferencia, which would also empty the
            // INDICATIVO_FORMA_PAGAMENTO set to 01 above.
            limpa(x, {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED", "FINALIDADE_DOC", "ID_TIPO_CODBAR"});
            legendasTitulo(x, *c);
        } else {
            limpa(x, kTransferencia);
            // kTransferencia does not include this column, so it is set outright rather than
            // emptied.
            x.valores["FINALIDADE_DOC"] = "3";
        }
        limpa(x, kTributos);
        limpa(x, kInss);
        limpa(x, kBarras);
        x.lembraModalidade = true;
    } else if (tributo) {
        limpa(x, kTransferencia);
        limpa(x, kBarras);
        limpa(x, {"ID_TIPO_CODBAR", "VALOR_DOCUMENTO"});
        x.editsVazios << nome(c->codBarraTitulo);
        legendasTitulo(x, *c);
        x.fechaGrade = true;
        // Only 16 shows the reference number on the tax page, so for the other tax codes a
        // leftover value is removed along with the INSS parameters.
        if (m != "16") {
            limpa(x, {"NUMERO_REFERENCIA_TRIBUTO"});
            limpa(x, kInss);
        }
        x.valores["FINALIDADE_DOC"] = "3";
        x.lembraModalidade = true;
    } else if (e.banco == 637 && em(m, {"45", "47"})) {
        // For both PIX codes, key, QR code, bank account and slip data start empty, so nothing
        // from an earlier choice stays in the row.
        limpa(x, {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                  "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR", "TIPO_CHAVE", "CHAVE_PIX", "PIX_QRCODE",
                  "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2", "LINHA_DIGITAVEL_BLOCO3",
                  "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO"});
    }
    return x;
}

// Works out the effect of a click on the clearing house group, where item 2 is PIX. The result
// carries the changes in x and, if the choice is not allowed, a message in recusa, which otherwise
// stays empty.
CliqueCamara ClicaCamaraCompensacao(bool grupoHabilitado, int item, const QString& modalidade, bool editando) {
    CliqueCamara r;
    const bool pix = item == 2;
    // With the group disabled the modality has already settled the PIX controls, so they are left
    // as they are.
    if (grupoHabilitado) {
        for (const char* n : {"pnlBanrisulPix", "ckb_Banrisul_tipo_chave_pix", "ckb_Banrisul_tipo_conta_pix"})
            r.x.habilitado[n] = pix;
        r.x.somenteLeitura["edt_Banrisul_chave_pix"] = !pix;
    }
    // Outside 45 the row has no use for a PIX key, so in edit state key and key type are emptied
    // whichever item was clicked.
    if (modalidade != "45" && editando) {
        r.x.valores["CHAVE_PIX"] = QVariant();
        r.x.valores["TIPO_CHAVE"] = QVariant();
    }
    if (pix && modalidade != "45")
        r.recusa = QString::fromUtf8("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via "
                                     "PIX\"");
    return r;
}

}  // namespace payables::modalidade
