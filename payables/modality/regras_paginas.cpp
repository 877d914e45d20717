/*
 * Works out what a paying bank's page should look like for one payment row and gives it back as an
 * Exibicao: the sub-page, the states of named controls, the options and the column values to
 * write. The bank number selects a routine, and the routine selects a sub-page by the launch form
 * in EstadoLinha before it adjusts panels and fields. Results from separate calls are laid over
 * one another by Mescla, where the later one wins for the same control. DefaultsFavorecido works
 * differently: it writes party data straight into the row, in steps whose order matters. Nothing
 * is kept between calls; the statics are constant tables.
 */
#include "payables/modality/regras_paginas.h"

#include <initializer_list>

namespace payables::modalidade {

namespace {

// Compares whole strings, so the leading zero counts: "1" does not match "01", and an empty form
// matches none of the lists used here.
bool em(const QString& m, std::initializer_list<const char*> codigos) {
    for (const char* c : codigos)
        if (m == QLatin1String(c)) return true;
    return false;
}

// A bank's sub-pages, by family.
struct Paginas {
    // The page control that holds the sub-pages. It is left out of todas(), so mostra does not put
    // it among the pages to hide.
    const char* controle;
    const char* credito;
    const char* boletos;
    const char* tributos;
    const char* ipva;
    const char* contas;
    // A null pointer in one of these fields means that the bank's table has no page for that
    // family.
    const char* pix;
    // Collects the bank's real sub-pages. Null or empty names are skipped and a name used for two
    // families is listed once, so callers can remove the page being shown and hide the rest.
    QStringList todas() const {
        QStringList l;
        for (const char* p : {credito, boletos, tributos, ipva, contas, pix})
            if (p && *p && !l.contains(QLatin1String(p))) l << QLatin1String(p);
        return l;
    }
};

// The initialisers are positional, in the order controle, credito, boletos, tributos, ipva,
// contas, pix. A new field in Paginas has to be added at the same place in each of these tables,
// or the names shift to the wrong family.
const Paginas kBB{"pgFormaLancBB", "TabCreditoCCBB", "TabDupBancariaBB", "TabTributoBB", nullptr, nullptr, nullptr};
const Paginas kSantander{"pgFormaLancSantander", "TabCreditoCCSantander", "TabDupBancariaSantander",
                         "TabTributoSantander", "TabIpvaSantander", "TabContasTributosComCodigoBarrasSantander",
                         nullptr};
const Paginas kBradesco{"pgFormaLancBradesco", "TabCreditoCCBradesco", "TabDupBancariaBradesco", "TabTributoBradesco",
                        "TabIpvaBradeco", "TabContasTributosComCodigoBarras", "TabPix"};
const Paginas kItau{"pgFormaLancItau", "TabCreditoCCItau", "TabDupBancariaItau", "TabTributoItau", "TabIpvaItau",
                    nullptr, "tbPIX"};
const Paginas kReal{"pgFormaLancReal", "TabCreditoCCReal", "TabDupBancariaReal", "TabTributoReal", "TabIpvaReal",
                    nullptr, nullptr};
const Paginas kUnb{"pgFormaLancUnb", "TabCreditoCCUnb", "TabDupBancariaUnb", "TabTributoUnb", nullptr, nullptr, nullptr};
const Paginas kCtb{"pgFormaLancCtb", "TabCreditoCCCtb", "TabDupBancariaCtb", nullptr, nullptr, nullptr, nullptr};

// Makes one sub-page current and lists its siblings in ocultas. It overwrites the caption as well,
// so a call without one leaves the caption empty. Call it before setting individual panels, since
// it can drop an entry from visivel.
void mostra(Exibicao& x, const Paginas& p, const char* pagina, const QString& legenda = {}) {
    x.controle = QLatin1String(p.controle);
    x.subPagina = QLatin1String(pagina);
    x.ocultas = p.todas();
    x.ocultas.removeAll(x.subPagina);
    // Drops an earlier visibility entry for the page now being shown. AtualizaTelaModalidade
    // starts with TabPix set to false, and without this line that entry would remain when the PIX
    // page of bank 237 is chosen.
    x.visivel.remove(x.subPagina);
    x.legenda = legenda;
}

// The control names are built from a fixed stem and the bank's suffix, so s must match the
// spelling on the page: "BB" gives pnlFavorecidoBB and pnlDadosFavorecidoBB. The two panels are
// separate because some tax forms show the party but not its data.
void paineisFavorecido(Exibicao& x, const QString& s, bool parte, bool dados) {
    x.visivel["pnlFavorecido" + s] = parte;
    x.visivel["pnlDadosFavorecido" + s] = dados;
}

// The tax panels of a tax sub-page; `exercicio`/`rotulo` name the period panel and label.
struct Tributo {
    // One flag for each optional tax panel, in the order used by the positional assignments below:
    // instalment, revenue, other entities, state registration, active debt.
    bool parcela, receita, outras, ie, divida;
    // Left empty, it keeps the label's present text.
    QString rotuloExercicio;
};

// Writes false as well as true for the five optional panels, so a panel left open by the previous
// form gets closed. The period panel is turned on without a condition; a caller that does not want
// it must switch it off after this call.
void paineisTributo(Exibicao& x, const QString& s, const Tributo& t, const QString& exercicio = {},
                    const QString& rotulo = {}) {
    // The explicit names serve the page of bank 356, whose period panel and label carry no bank
    // suffix. For the others an empty argument gives the suffixed name.
    x.visivel[exercicio.isEmpty() ? "pnlDataExercicio" + s : exercicio] = true;
    x.visivel["pnlParcelaTributo" + s] = t.parcela;
    x.visivel["pnlReceitaTributo" + s] = t.receita;
    x.visivel["pnlValorOutrasEntidades" + s] = t.outras;
    x.visivel["pnlIeTributo" + s] = t.ie;
    x.visivel["pnlDividaAtivaTributo" + s] = t.divida;
    if (!t.rotuloExercicio.isEmpty()) x.textos[rotulo.isEmpty() ? "lblExercicio" + s : rotulo] = t.rotuloExercicio;
}

void habilitaConta(Exibicao& x, const QStringList& nomes, bool on) {
    for (const QString& n : nomes) x.habilitado[n] = on;
}

// The tax panels of the Bradesco CNAB 240 and Itaú tax sub-pages (16, 17,
// 18, 22): the fee for 22, the INSS payment code and reference for 16.
void tributosCnab(Exibicao& x, const QString& s, const QString& m, const QString& codigoPagamento) {
    // The payment code panel is passed in by name because the two pages that share this function
    // do not spell it alike: one has the bank suffix and the other does not.
    x.visivel["pnlTipoServicoTributo" + s] = true;
    Tributo t{};
    if (m == "16") t = {false, false, true, false, false, "Exercício (DDMMAAAA)"};
    else if (m == "17") t = {false, false, true, false, false, "Exercício (MMAAAA)"};
    else if (m == "18") t = {false, true, true, false, false, "Exercício (DDMMAAAA)"};
    else t = {true, false, false, true, true, "Exercício (MMAAAA)"};
    paineisTributo(x, s, t);
    x.visivel["pnlHonorario" + s] = m == "22";
    x.visivel[codigoPagamento] = m == "16";
    x.visivel["pnlNumReferencia" + s] = m == "16";
}

QString descricao(const EstadoLinha& e) { return e.textoLancamento; }

// Bills with a bar code (11) on the slips sub-page; the tax tab and the FGTS
// panel only for an FGTS payment, the other tax panels hidden.
void contasFgts(const EstadoLinha& e, Exibicao& x, const Paginas& p, const QString& s, const QString& exercicio) {
    // mostra has just listed the tax tab in ocultas, and the entry written below for that tab can
    // say true. For an FGTS payment the tab therefore shows only if visivel is applied after
    // ocultas.
    mostra(x, p, p.boletos);
    paineisFavorecido(x, s, true, false);
    const bool fgts = e.pagamentoFgts == 1;
    x.visivel[QLatin1String(p.tributos)] = fgts;
    x.visivel["pnlFGTS" + s] = fgts;
    x.visivel[exercicio] = false;
    for (const char* painel : {"pnlParcelaTributo", "pnlReceitaTributo", "pnlValorOutrasEntidades", "pnlIeTributo",
                               "pnlDividaAtivaTributo", "pnlTipoServicoTributo"})
        x.visivel[QLatin1String(painel) + s] = false;
    // An FGTS payment keeps whatever FINALIDADE_DOC the row has; other bills get "98".
    if (!fgts) x.valores["FINALIDADE_DOC"] = "98";
    x.reconstroiBoleto = true;
}

void bancoDoBrasil(const EstadoLinha& e, Exibicao& x) {
    const QString& m = e.modalidade;
    const QString s = "BB";
    // Launch form codes are read per bank: 05 is a credit here, while the routine for bank 409
    // treats it as a tax.
    if (em(m, {"01", "02", "03", "04", "05", "10"})) {
        mostra(x, kBB, kBB.credito);
        paineisFavorecido(x, s, true, true);
    } else if (em(m, {"30", "31"})) {
        mostra(x, kBB, kBB.boletos);
        paineisFavorecido(x, s, true, true);
        x.reconstroiBoleto = true;
    } else if (m == "11") {
        contasFgts(e, x, kBB, s, "pnlDataExercicioBB");
    } else if (em(m, {"16", "17", "18", "21", "22", "23", "24"})) {
        mostra(x, kBB, kBB.tributos);
        paineisFavorecido(x, s, false, false);
        // These two panels are outside paineisTributo, so they have to be closed here. contasFgts
        // may have opened the FGTS panel for the previous form 11.
        x.visivel["pnlFGTSBB"] = false;
        x.visivel["pnlTipoServicoTributoBB"] = false;
        Tributo t{};
        if (m == "16") t = {false, false, true, false, false, "Exercício (DDMMAAAA)"};
        else if (m == "17") t = {false, false, true, false, false, "Exercício (MMAAAA)"};
        else if (m == "18") t = {false, true, true, false, false, "Exercício (MMAAAA)"};
        else if (m == "21") t = {false, false, false, true, false, "Exercício (MMAAAA) / N° Parcela"};
        else t = {true, false, true, true, true, "Exercício (MMAAAA)"};
        paineisTributo(x, s, t);
    }
    // From here on the settings apply to whichever form is given, even one that matched no branch
    // above, so that a control disabled for one form is enabled again for the next.
    x.habilitado["dbeCodBancoForn"] = m != "10";
    // Forms 02 and 10 take no supplier account. AjustaModalidadeBB clears the matching columns:
    // account and digit for 02, and bank and agency too for 10.
    habilitaConta(x, {"dbAgFornBB", "dbDigAgFornBB", "dbCcFornBB", "dbDigCcFornBB"}, !em(m, {"02", "10"}));
    x.opcoes["rgTipoServicoBB"]["20"] = m != "05";
    x.habilitado["rgTipoServicoDupBB"] = !em(m, {"30", "31"});
    x.visivel["pnlTipoServPagBB"] = m != "04";
    x.visivel["ckPagFGTSBB"] = m == "11";
}

void santander(const EstadoLinha& e, Exibicao& x) {
    const QString& m = e.modalidade;
    const QString s = "Santander";
    const QString texto = descricao(e);
    const QString semCodigo = QString::fromUtf8("Tributos e Impostos SEM código de barras - ") + texto;
    // Set before the form is looked at, so the bank's page becomes active even when no sub-page
    // matches.
    x.paginaAtiva = "TabSantander";
    // The two flags are the only differences between the credit forms: contaCamara opens the
    // account type and clearing house panels together (form 03), observacao the remarks panel
    // (closed for 35).
    auto credito = [&](bool contaCamara, bool observacao) {
        mostra(x, kSantander, kSantander.credito, texto);
        paineisFavorecido(x, s, true, true);
        x.visivel["pnlFGTSSantander"] = false;
        x.visivel["pnlTipoContaSantander"] = contaCamara;
        x.visivel["pnlCamaraCompensacaoSantander"] = contaCamara;
        x.visivel["pnlTipoServicoSantander"] = true;
        x.visivel["pnlObservacao"] = observacao;
    };
    if (em(m, {"01", "05", "10", "20"})) credito(false, true);
    else if (m == "03") credito(true, true);
    else if (m == "35") credito(false, false);
    else if (m == "11") {
        mostra(x, kSantander, kSantander.contas, texto);
        paineisFavorecido(x, s, true, true);
        // Bills with a bar code have a sub-page of their own at this bank, so the branch names the
        // routine for that page in rotinaContas and also asks for the slip to be rebuilt.
        x.rotinaContas = "B";
        x.valores["FINALIDADE_DOC"] = "98";
        x.reconstroiBoleto = true;
    } else if (em(m, {"30", "31"})) {
        mostra(x, kSantander, kSantander.boletos, texto);
        paineisFavorecido(x, s, true, true);
        x.reconstroiBoleto = true;
    } else if (em(m, {"16", "17", "18", "22", "23", "24"})) {
        // The caption for tax forms without a bar code puts a fixed prefix before the launch text;
        // the other branches show the launch text alone.
        mostra(x, kSantander, kSantander.tributos, semCodigo);
        paineisFavorecido(x, s, false, false);
        x.visivel["pnlFGTSSantander"] = false;
        x.visivel["pnlTipoServicoTributoSantander"] = true;
        Tributo t{};
        if (m == "16") t = {false, false, true, false, false, "Exercício (\"DDMMAAAA\")"};
        else if (m == "17") t = {false, false, true, false, false, "Exercício (\"MMAAAA\")"};
        else if (m == "18") t = {false, true, true, false, false, "Exercício (\"DDMMAAAA\")"};
        else t = {true, false, false, true, true, "Exercício (\"MMAAAA\")"};
        paineisTributo(x, s, t);
        // The reference field is open for 16 and closed for 17. The other tax forms write no
        // entry, so whatever state the field had stays.
        if (m == "16" || m == "17") {
            x.habilitado["lblReferenciaTributoSantander"] = m == "16";
            x.habilitado["dbeReferenciaTributoSantander"] = m == "16";
        }
    } else if (em(m, {"25", "26", "27"})) {
        mostra(x, kSantander, kSantander.ipva, semCodigo);
        paineisFavorecido(x, s, false, false);
    }
    // The supplier's bank can be changed only when the form is not 01 and the title has no
    // favoured party of its own. With a favoured party, DefaultsFavorecido takes the bank from the
    // title on insertion.
    const bool banco = m != "01" && !e.temFavorecido;
    x.habilitado["dbeCodBancoFornSantander"] = banco;
    x.habilitado["psqBancoSantander1"] = banco;
    // Comes last and decides the remarks panel for every form, including those that never went
    // through credito. Changing the flag in credito alone has no effect; this list must change
    // with it.
    x.visivel["pnlObservacao"] = em(m, {"01", "03", "05", "10", "20"});
}

// Options of a service-type choice by launch form; the last rule of an option decides.
void opcoes(Exibicao& x, const QString& grupo, const QString& m,
            std::initializer_list<std::pair<const char*, std::initializer_list<const char*>>> regras) {
    // Each option listed gets an explicit true or false, so moving to another form turns off what
    // the earlier one allowed. Options not listed are left as they were.
    for (const auto& [opcao, formas] : regras) x.opcoes[grupo][QLatin1String(opcao)] = em(m, formas);
}

void bradescoCnab240(const EstadoLinha& e, Exibicao& x) {
    const QString& m = e.modalidade;
    const QString s = "Bradesco";
    if (em(m, {"01", "02", "03", "04", "05", "10", "41", "43"})) {
        mostra(x, kBradesco, kBradesco.credito);
        paineisFavorecido(x, s, true, true);
    } else if (m == "11") {
        mostra(x, kBradesco, kBradesco.contas);
        paineisFavorecido(x, s, true, true);
        // Unlike the slips branch below, this one asks for the bills routine and leaves
        // reconstroiBoleto alone.
        x.rotinaContas = "B";
    } else if (em(m, {"19", "30", "31"})) {
        mostra(x, kBradesco, kBradesco.boletos);
        paineisFavorecido(x, s, true, true);
        x.reconstroiBoleto = true;
    } else if (em(m, {"16", "17", "18", "22"})) {
        mostra(x, kBradesco, kBradesco.tributos);
        // The party panel stays open but its data panel is closed, which matters later:
        // DefaultsFavorecido tests the data panel for this bank and layout when it decides whether
        // to keep the party's name and document.
        paineisFavorecido(x, s, true, false);
        tributosCnab(x, s, m, "pnlCodigoPagamentoBradesco");
    } else if (em(m, {"25", "27"})) {
        mostra(x, kBradesco, kBradesco.ipva);
        paineisFavorecido(x, s, true, false);
    } else if (m == "45" || m == "47") {
        mostra(x, kBradesco, kBradesco.pix);
        // Form 45 pays by key and 47 by QR code. The entries are opposites, so exactly one of the
        // two ways can be filled in.
        const bool chave = m == "45";
        x.habilitado["cxDBRG_tipo_chave_pix"] = chave;
        x.habilitado["DBM_chave_pix"] = chave;
        x.habilitado["DBM_pix_qrcode"] = !chave;
        x.escolha["cxDBRG_tipo_do_pagamento"] = "01";
    }
    // The labels are switched along with their fields, so a disabled account also looks disabled.
    habilitaConta(x,
                  {"dbAgFornBradesco", "dbDigAgFornBradesco", "dbCcFornBradesco", "dbDigCcFornBradesco",
                   "lblAgFornBradesco", "lblDigAgFornBradesco", "lblContaFornBradesco", "lblDigContaFornBradesco"},
                  !em(m, {"02", "10"}));
    // Read by column for a given form: with 05, options 01, 03, 06 and 09 are on and 02, 04, 05,
    // 07 and 08 are off.
    opcoes(x, "rgTipoServicoBradesco", m,
           {{"01", {"01", "02", "03", "05", "10", "41"}},
            {"02", {"01", "02", "03", "10", "41"}},
            {"03", {"01", "02", "03", "05", "10", "30", "31", "41", "43"}},
            {"04", {"16", "17", "18", "19", "21", "22", "25", "27"}},
            {"05", {"01", "02", "03", "04", "10", "41"}},
            {"06", {"01", "02", "03", "05", "10", "41"}},
            {"07", {"01", "02", "03", "10", "41"}},
            {"08", {"01", "02", "03", "10", "41"}},
            {"09", {"01", "02", "03", "05", "06", "10", "30", "31", "41", "43"}}});
    opcoes(x, "rgTipoServicoDupBradesco", m, {{"20", {"30", "31"}}, {"98", {"13", "30", "31"}}, {"22", {"19", "28"}}});
}

// Runs at two moments. AtualizaTelaModalidade passes naExibicao as false when the form is applied,
// and PreparaPaginaNaExibicao passes true when the page is shown. Both choose the same sub-page;
// the flag decides which field states and column values are added.
void bradescoPagFor(const EstadoLinha& e, Exibicao& x, bool naExibicao) {
    const QString& m = e.modalidade;
    static const QStringList paginas{"TabSheet_cc", "TabSheet_doc", "TabSheet_terceiro", "TabSheet_ChequeOp", "TabDDA"};
    // Does the work of mostra for a page whose tabs do not follow the family table, so the list of
    // siblings is kept in paginas. A new tab must be added there or it will not be hidden.
    auto so = [&](const char* pagina, const QString& legenda) {
        x.controle = "PageControl2";
        x.subPagina = QLatin1String(pagina);
        x.ocultas = paginas;
        x.ocultas.removeAll(x.subPagina);
        x.legenda = legenda;
        // For form 01 the control is made visible only at showing; for the other forms handled
        // here at both moments.
        if (m != "01" || naExibicao) x.visivel["PageControl2"] = true;
    };
    // Shared by forms 03, 07 and 08, and does nothing while the form is being applied. The first
    // flag locks DBEdit1, the second shows the time field and its label.
    auto doc = [&](bool valorSoLeitura, bool hora) {
        if (!naExibicao) return;
        x.habilitado["AdrockRadioGroup2"] = true;
        x.habilitado["AdrockRadioGroup3"] = true;
        x.habilitado["AdrockRadioGroup4"] = true;
        x.somenteLeitura["DBEdit1"] = valorSoLeitura;
        x.visivel["Label2"] = hora;
        x.visivel["AdrockDBDateTimeEdit4"] = hora;
    };
    if (m == "01") {
        so("TabSheet_cc", QString::fromUtf8("Crédito em Conta Corrente"));
        if (naExibicao) {
            // A null QVariant is still an entry in valores: it tells the receiver to clear the
            // column, which is different from leaving the column out.
            x.valores["INSTRUCAO"] = QVariant();
            x.visivel["Label45"] = true;
            x.visivel["AdrockRadioGroup5"] = true;
            x.somenteLeitura["DBEdit1"] = false;
            x.visivel["Label3"] = false;
            x.visivel["AdrockDBDateTimeEdit1"] = false;
        } else if (e.inserindo) {
            // Written only while inserting, so that editing an existing row does not replace its
            // document type.
            x.valores["TIPO_DOCUMENTO"] = "05";
        }
    } else if (m == "02") {
        so("TabSheet_ChequeOp", {});
        if (naExibicao) x.somenteLeitura["DBEdit1"] = true;
    } else if (m == "03") {
        so("TabSheet_doc", "DOC - Documento de Ordem de Crédito");
        doc(false, false);
    } else if (m == "05") {
        so("TabSheet_cc", QString::fromUtf8("Crédito em Conta Corrente Real Time"));
        if (naExibicao) {
            // The reverse of what form 01 sets on the same sub-page. Both forms use TabSheet_cc,
            // so each must write all four visibility entries or the other's choice would remain.
            x.visivel["Label45"] = false;
            x.visivel["AdrockRadioGroup5"] = false;
            x.somenteLeitura["DBEdit1"] = false;
            x.visivel["Label3"] = true;
            x.visivel["AdrockDBDateTimeEdit1"] = true;
        }
    } else if (m == "07") {
        so("TabSheet_doc", "TED CIP");
        doc(true, true);
        // A starting value for new rows; an edited row keeps its own.
        if (!naExibicao && e.inserindo) x.valores["CAMPO_LIVRE"] = "C";
    } else if (m == "08") {
        so("TabSheet_doc", "TED STR");
        doc(false, true);
    } else if (m == "31") {
        so("TabSheet_terceiro", {});
        if (naExibicao) x.somenteLeitura["DBEdit1"] = true;
    } else if (m == "30") {
        so("TabDDA", "Rastreamento de Titulos (DDA)");
        if (!naExibicao) {
            // True when the supplier's bank is filled in and is not 237. The blank test is needed
            // because toInt gives 0 for blank text, which would count as another bank: "341" shows
            // the panel, while "237" and an empty value hide it.
            const bool outro = !e.bancoFornecedor.isNull() && e.bancoFornecedor.toString().trimmed() != "" &&
                               e.bancoFornecedor.toInt() != 237;
            x.visivel["Panel14"] = outro;
        }
    }
}

void itau(const EstadoLinha& e, Exibicao& x) {
    const QString& m = e.modalidade;
    const QString s = "Itau";
    if (em(m, {"01", "02", "03", "05", "06", "07", "10", "41", "43", "60"})) {
        mostra(x, kItau, kItau.credito);
        paineisFavorecido(x, s, true, true);
    } else if (em(m, {"13", "19", "28"}) || em(m, {"30", "31"})) {
        mostra(x, kItau, kItau.boletos);
        paineisFavorecido(x, s, true, true);
        // The slips page is shared by five forms, but the payer panel belongs to 30 and 31; for
        // 13, 19 and 28 it is closed.
        x.visivel["pnlPagadorItau"] = em(m, {"30", "31"});
        x.reconstroiBoleto = true;
    } else if (em(m, {"16", "17", "18", "22"})) {
        mostra(x, kItau, kItau.tributos);
        paineisFavorecido(x, s, true, false);
        tributosCnab(x, s, m, "pnlCodigoPagamento");
    } else if (em(m, {"25", "27"})) {
        mostra(x, kItau, kItau.ipva);
        paineisFavorecido(x, s, true, false);
    } else if (m == "45" || m == "47") {
        x.controle = kItau.controle;
        x.subPagina = kItau.pix;
        // Filled by hand instead of through mostra, which would list the credit page too. Here the
        // credit page is not among the pages to hide.
        x.ocultas = QStringList{kItau.boletos, kItau.tributos, kItau.ipva};
        x.visivel.remove(x.subPagina);
        const bool chave = m == "45";
        x.habilitado["cxTipoChave"] = chave;
        x.habilitado["memoChave"] = chave;
        x.habilitado["memoQRCode"] = !chave;
        x.escolha["cxDBRG_itau_pix"] = "20";
    }
    // The PIX tab of this page is tbPIX, a different key from the TabPix that
    // AtualizaTelaModalidade switches off, so it needs its own entry. It is written even when the
    // form matched no sub-page.
    if (m != "45" && m != "47") x.visivel["tbPIX"] = false;
    habilitaConta(x,
                  {"dbAgFornItau", "dbDigAgFornItau", "dbCcFornItau", "dbDigCcFornItau", "lblAgFornItau",
                   "lblDigAgFornItau", "lblContaFornItau", "lblDigContaFornItau"},
                  !em(m, {"02", "10"}));
    // The left column holds option codes and the lists hold launch forms, and the two can look
    // alike: form 60 turns on option 30 and no other, while option 60 belongs to forms such as 01
    // and 41.
    opcoes(x, "rgTipoServicoItau", m,
           {{"10", {"01", "02", "03", "05", "10", "41"}},
            {"15", {"01", "02", "03", "10", "41"}},
            {"20", {"01", "02", "03", "05", "06", "07", "10", "13", "30", "31", "41", "43"}},
            {"22", {"16", "17", "18", "19", "21", "22", "25", "27", "28", "29"}},
            {"30", {"01", "02", "03", "10", "41", "60"}},
            {"40", {"01", "02", "03", "05", "10", "41"}},
            {"50", {"01", "02", "03", "10", "41"}},
            {"60", {"01", "02", "03", "10", "41"}},
            {"80", {"01", "02", "03", "05", "06", "10", "30", "31", "41", "43"}}});
    opcoes(x, "rgTipoServicoDupItau", m, {{"20", {"13", "30", "31"}}, {"98", {"13", "30", "31"}}, {"22", {"19", "28"}}});
}

void real(const EstadoLinha& e, Exibicao& x) {
    const QString& m = e.modalidade;
    const QString s = "Real";
    if (em(m, {"01", "02", "03", "10", "20", "41", "43"})) {
        mostra(x, kReal, kReal.credito);
        paineisFavorecido(x, s, true, true);
        // This page's period panel has no bank suffix, here and in the tax branch. A suffixed name
        // would miss the control.
        x.visivel["pnlDataExercicio"] = false;
        x.visivel["pnlFGTSReal"] = false;
    } else if (em(m, {"30", "31"})) {
        mostra(x, kReal, kReal.boletos);
        paineisFavorecido(x, s, true, true);
        x.reconstroiBoleto = true;
    } else if (m == "11") {
        contasFgts(e, x, kReal, s, "pnlDataExercicio");
    } else if (em(m, {"16", "17", "18", "19", "22", "23", "24"})) {
        mostra(x, kReal, kReal.tributos);
        paineisFavorecido(x, s, false, false);
        x.visivel["pnlFGTSReal"] = false;
        x.visivel["pnlTipoServicoTributoReal"] = true;
        Tributo t{};
        // Form 19 is a tax without a period. Its flags close the five optional panels and its
        // empty label text leaves the label alone, but paineisTributo still opens the period
        // panel.
        bool periodo = true;
        if (m == "16") t = {false, false, true, false, false, "Exercício (\"DDMMAAAA\")"};
        else if (m == "17") t = {false, false, true, false, false, "Exercício (\"MMAAAA\")"};
        else if (m == "18") t = {false, true, true, false, false, "Exercício (\"DDMMAAAA\")"};
        else if (m == "19") {
            t = {false, false, false, false, false, {}};
            periodo = false;
        } else t = {true, false, false, true, true, "Exercício (\"MMAAAA\")"};
        paineisTributo(x, s, t, "pnlDataExercicio", "lblExercicio");
        // Must follow paineisTributo, which has just set this same entry to true; placed before
        // it, form 19 would show the period.
        x.visivel["pnlDataExercicio"] = periodo;
        if (m == "16" || m == "17") {
            x.habilitado["lblReferenciaTributo"] = m == "16";
            x.habilitado["dbeReferenciaTributo"] = m == "16";
        }
    } else if (em(m, {"25", "26", "27"})) {
        mostra(x, kReal, kReal.ipva);
        paineisFavorecido(x, s, false, false);
    }
    // These settings run whatever branch was taken, so going back to another form restores the
    // instalment panel that 27 hides.
    x.visivel["pnlParcelaIpvaReal"] = m != "27";
    x.habilitado["dbeCodBancoFornReal"] = m != "01";
    x.habilitado["psqBancoReal1"] = m != "01";
    // Only the account number and its digit are switched on this page; the agency fields get no
    // entry.
    habilitaConta(x, {"dbCcFornReal", "dbDigCcFornReal"}, !em(m, {"02", "10"}));
    x.habilitado["rgTipoServicoDupReal"] = !em(m, {"30", "31"});
    x.visivel["ckPagFGTSReal"] = m == "11";
}

void unibanco(const EstadoLinha& e, Exibicao& x) {
    const QString& m = e.modalidade;
    const QString s = "Unb";
    if (em(m, {"01", "02", "03", "04"})) {
        mostra(x, kUnb, kUnb.credito);
        paineisFavorecido(x, s, true, true);
    } else if (em(m, {"30", "31"})) {
        mostra(x, kUnb, kUnb.boletos);
        paineisFavorecido(x, s, true, true);
        // Forms 05, 06 and 07 are the tax forms of this bank, although other routines in this file
        // use the same codes for credits or transfers.
        x.reconstroiBoleto = true;
    } else if (em(m, {"05", "06", "07"})) {
        mostra(x, kUnb, kUnb.tributos);
        paineisFavorecido(x, s, true, false);
        // The tax panels are fixed for the three forms, so they are written directly instead of
        // through paineisTributo; what varies follows below.
        for (const char* p : {"pnlFGTSUnb", "pnlParcelaTributoUnb", "pnlIeTributoUnb", "pnlDividaAtivaTributoUnb"})
            x.visivel[p] = false;
        for (const char* p : {"pnlDataExercicioUnb", "pnlValorOutrasEntidadesUnb", "pnlTipoServicoTributoUnb"})
            x.visivel[p] = true;
        x.visivel["pnlTipoDocumentoTribUnb"] = m == "07";
        // This page wants the year first: year and month for 07, and a full date for 05 and 06.
        x.textos["lblExercicioUnb"] = m == "07" ? "Exercício (AAAAMM)" : "Exercício (AAAAMMDD)";
        x.habilitado["lblReferenciaTributoUnb"] = m != "05";
        x.habilitado["dbeReferenciaTributoUnb"] = m != "05";
    }
    x.visivel["pnlReceitaTributoUnb"] = m == "05";
    x.visivel["psqCodPagGPSUnb"] = m == "07";
    x.opcoes["rgCamaraCompensacaoUnb"]["8"] = m == "01";
    for (const char* o : {"1", "2", "3", "4"}) x.opcoes["rgTipoServicoUnb"][o] = em(m, {"01", "02"});
    // These options are also on while no form has been chosen, unlike options 1 to 4, which need
    // form 01 or 02.
    for (const char* o : {"7", "8"}) x.opcoes["rgTipoServicoUnb"][o] = m == "04" || m.isEmpty();
}

void citibank(const EstadoLinha& e, Exibicao& x) {
    const QString& m = e.modalidade;
    // The codes of this bank have three digits. A code of two digits matches nothing here and gets
    // no sub-page, only the branch panel entry at the end.
    if (em(m, {"071", "072", "073", "083"})) {
        mostra(x, kCtb, kCtb.credito);
        paineisFavorecido(x, "Ctb", true, true);
    } else if (m == "081") {
        mostra(x, kCtb, kCtb.boletos);
        paineisFavorecido(x, "Ctb", true, true);
        x.reconstroiBoleto = true;
    }
    x.visivel["pnlFilialCCCtb"] = m == "073";
}

void hsbc(const EstadoLinha& e, Exibicao& x) {
    const QString& m = e.modalidade;
    // One line of the table for each form on the first tab. The flags say what can be filled in;
    // they are inverted below because the controls receive a read-only state.
    struct Linha {
        const char* forma;
        const char* legenda;
        bool finalidade, agencia, conta, inss;
    };
    static const Linha linhas[] = {
        {"01", "Crédito em Conta Corrente", true, true, true, false},
        {"02", "Crédito Administrativo", true, true, false, false},
        {"03", "DOC - Documento de Ordem de Crédito", true, true, true, false},
        {"05", "Crédito em Conta Poupança", true, false, true, false},
        {"07", "Emissão de Cheque Salário", true, false, false, false},
        {"34", "Arrecadação de Tributos Federeais", false, false, false, true},
    };
    // The bank has two tabs, so hiding the siblings means hiding the other one.
    auto so = [&](const char* pagina, const QString& legenda) {
        x.controle = "PageControl3";
        x.subPagina = QLatin1String(pagina);
        x.ocultas = QStringList{"TabSheet1", "TabSheet2"};
        x.ocultas.removeAll(x.subPagina);
        x.legenda = legenda;
        x.visivel["PageControl3"] = true;
    };
    for (const Linha& l : linhas) {
        if (m != QLatin1String(l.forma)) continue;
        so("TabSheet1", QString::fromUtf8(l.legenda));
        x.somenteLeitura["AdrockDBRadioGroup12"] = !l.finalidade;
        // The agency flag drives DBEdit7 and DBEdit9, and the account flag DBEdit8 and DBEdit10.
        // For form 05 the agency pair is read-only and the account pair open; for 02 it is the
        // other way round.
        x.somenteLeitura["DBEdit7"] = !l.agencia;
        x.somenteLeitura["DBEdit9"] = !l.agencia;
        x.somenteLeitura["DBEdit8"] = !l.conta;
        x.somenteLeitura["DBEdit10"] = !l.conta;
        for (const char* c : {"Label17", "DBEdit11", "DBText4", "SpeedButton9"}) x.visivel[c] = l.inss;
        x.somenteLeitura["DBEdit3"] = !em(m, {"01", "02", "03", "05"});
        // Ends at the first match, so the tests below are for forms absent from the table. A form
        // found in neither leaves x unchanged.
        return;
    }
    if (m == "30") so("TabSheet2", QString::fromUtf8("Liquidação de Títulos em Carteira de Cobrança no HSBC"));
    else if (m == "31") so("TabSheet2", QString::fromUtf8("Liquidação de Títulos em Carteira em outros Bancos"));
}

}  // namespace

// Lays b over a. Where both name the same control or column b wins; what b does not mention stays
// as a had it.
void Mescla(Exibicao& a, const Exibicao& b) {
    // The control, page and hidden list describe one choice and are replaced together. Mixing them
    // could leave the new page in the old hidden list.
    if (!b.subPagina.isEmpty()) {
        a.controle = b.controle;
        a.subPagina = b.subPagina;
        a.ocultas = b.ocultas;
        // Done before the visibility maps are joined, so an old entry of a for the new page goes,
        // while one that b itself brings is still applied.
        a.visivel.remove(b.subPagina);
    }
    // An empty text counts as not given, so b cannot blank a caption, an active page or a bills
    // routine that a already has.
    if (!b.legenda.isEmpty()) a.legenda = b.legenda;
    if (!b.paginaAtiva.isEmpty()) a.paginaAtiva = b.paginaAtiva;
    auto junta = [](auto& para, const auto& de) {
        for (auto it = de.begin(); it != de.end(); ++it) para[it.key()] = it.value();
    };
    junta(a.visivel, b.visivel);
    junta(a.habilitado, b.habilitado);
    junta(a.somenteLeitura, b.somenteLeitura);
    junta(a.textos, b.textos);
    // Joined group by group. Assigning the whole group would lose the options that a set and b
    // does not mention: {"20"} in a and {"98"} in b must end as both.
    for (auto it = b.opcoes.begin(); it != b.opcoes.end(); ++it) junta(a.opcoes[it.key()], it.value());
    junta(a.escolha, b.escolha);
    junta(a.valores, b.valores);
    junta(a.tamanhos, b.tamanhos);
    // The flags are joined with "or": once one result asks for an action, a later one cannot
    // withdraw it.
    a.reconstroiBoleto = a.reconstroiBoleto || b.reconstroiBoleto;
    if (!b.rotinaContas.isEmpty()) a.rotinaContas = b.rotinaContas;
    // The lists are appended without removing duplicates, so a name present in both appears twice.
    a.editsVazios << b.editsVazios;
    a.legendasVazias << b.legendasVazias;
    a.fechaGrade = a.fechaGrade || b.fechaGrade;
    a.saiBancoFornecedor = a.saiBancoFornecedor || b.saiBancoFornecedor;
    a.saiBancoTitulo = a.saiBancoTitulo || b.saiBancoTitulo;
    a.pixFornecedor = a.pixFornecedor || b.pixFornecedor;
    a.lembraModalidade = a.lembraModalidade || b.lembraModalidade;
}

QString PaginaDoBanco(int banco, const QString& leiaute) {
    switch (banco) {
    case 1: return "TabBrasil";
    case 33: return "TabSantander";
    case 41: return "tabBanrisul";
    // The layout is compared exactly, and any other text, an empty one included, leads to
    // TabBradesco. The same test selects the routine in AtualizaTelaModalidade and the panel in
    // DefaultsFavorecido, so the three must change together.
    case 237: return leiaute == QLatin1String("CNAB 240") ? "TabBradescoCNAB240" : "TabBradesco";
    case 341: return "TabItau";
    case 356: return "TabReal";
    case 399: return "TabHSBC";
    case 409: return "TabUnibanco";
    case 422: return "tabSafra";
    case 637: return "tabSofisa";
    case 745: return "TabCitibank";
    case 756: return "TbSSicoob";
    // A bank that is not listed gives a null string; callers have to treat that as no page.
    default: return {};
    }
}

Exibicao AtualizaTelaModalidade(const EstadoLinha& e) {
    Exibicao x;
    // Both start hidden, and a bank routine may override that: mostra removes the entry when
    // TabPix is the chosen page, and the routine for bank 33 rewrites pnlObservacao. They must
    // therefore come before the switch.
    x.visivel["TabPix"] = false;
    x.visivel["pnlObservacao"] = false;
    switch (e.banco) {
    case 1: bancoDoBrasil(e, x); break;
    case 33: santander(e, x); break;
    case 237:
        if (e.leiaute == QLatin1String("CNAB 240")) bradescoCnab240(e, x);
        else bradescoPagFor(e, x, false);
        break;
    case 341: itau(e, x); break;
    case 356: real(e, x); break;
    case 409: unibanco(e, x); break;
    case 745: citibank(e, x); break;
    default: break;  // HSBC at showing only; Banrisul, Safra, Sofisa and Sicoob have routines of their own
    }
    return x;
}

// Covers the two pages that need extra settings when shown. Other banks get back an Exibicao with
// nothing set, not even the two hidden panels that AtualizaTelaModalidade starts with.
Exibicao PreparaPaginaNaExibicao(const EstadoLinha& e) {
    Exibicao x;
    if (e.banco == 237 && e.leiaute != QLatin1String("CNAB 240")) bradescoPagFor(e, x, true);
    else if (e.banco == 399) hsbc(e, x);
    return x;
}

// Turns the position chosen in a list of forms into column values for bank 1. It only returns the
// values; the row is not changed here.
Exibicao AjustaModalidadeBB(const EstadoLinha& e, int item) {
    Exibicao x;
    if (e.banco != 1) return x;
    // The INSS parameter is dropped on each choice, even when the position is not valid, so one
    // picked for an earlier form does not stay.
    x.valores["CODIGO_PARAMETRO_PAG_INSS"] = QVariant();
    x.valores["ID_PARAMETRO_PAGAMENTO_INSS"] = QVariant();
    // General values for a new row. The branches below can replace them by writing the same key
    // again: on insertion, position 3 (form 04) changes "20" to "30", and position 8 (form 11) to
    // "98".
    if (e.inserindo) {
        x.valores["TIPO_PESSOA_FAVORECIDO"] = "F";
        x.valores["FINALIDADE_DOC"] = "20";
    }
    // The order is that of the list positions, not of the codes: 30 and 31 come before 11, so
    // position 6 is "30" and position 8 is "11". Reordering either side alone would store the
    // wrong form.
    static const char* codigos[] = {"01", "02", "03", "04", "05", "10", "30", "31",
                                    "11", "16", "17", "18", "21", "22", "23", "24"};
    // With no valid position, such as -1 for no selection, the values set so far are still
    // returned but MODALIDADE_PAGAMENTO is left out.
    if (item < 0 || item >= int(std::size(codigos))) return x;
    const QString codigo = QLatin1String(codigos[item]);
    x.valores["MODALIDADE_PAGAMENTO"] = codigo;
    // Used by forms 01 to 04, which clear the contributor. The remaining forms leave those two
    // columns alone.
    auto semContribuinte = [&] {
        x.valores["TIPO_CONTRIBUINTE"] = QVariant();
        x.valores["ID_CONTRIBUINTE"] = QVariant();
    };
    if (codigo == "01") {
        x.valores["CODIGO_BANCO_FORNECEDOR"] = 1;
        semContribuinte();
    } else if (codigo == "02") {
        x.valores["CONTA_CORRENTE_FORNECEDOR"] = QVariant();
        x.valores["DIGITO_CONTA_FORNECEDOR"] = QVariant();
        semContribuinte();
    } else if (codigo == "03") {
        semContribuinte();
    } else if (codigo == "04") {
        // Applies when editing too, unlike the general value above, which is for new rows.
        x.valores["FINALIDADE_DOC"] = "30";
        semContribuinte();
    } else if (codigo == "05") {
        if (e.inserindo) x.valores["FINALIDADE_DOC"] = "20";
    } else if (codigo == "10") {
        // This form has no supplier account, so bank, agency, account and digits are cleared
        // together; clearing only some would leave a mix with the previous form's data.
        for (const char* c : {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR",
                              "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"})
            x.valores[c] = QVariant();
    } else if (e.inserindo) {
        // Reached by the slips, the bills and the tax forms, and only for a new row, so that
        // editing does not overwrite a purpose already chosen.
        x.valores["FINALIDADE_DOC"] = "98";
        if (codigo == "18") {
            x.valores["CODIGO_RECEITA_TRIBUTO"] = "6106";
            x.valores["VALOR_RECEITA_BRUTA_ACUMULADA"] = 0;
        }
    }
    return x;
}

// Fills the party columns of the row. marcado answers for a control or page by name, and the fills
// mostly touch blank columns. The drawer copies in steps 2 and 4 are made before step 5 can
// replace the favoured party, so moving step 5 up would change what the drawer receives.
void DefaultsFavorecido(const EstadoLinha& e, const std::function<bool(const QString&)>& marcado,
                        const DadosTitulo& t, QVariantMap& linha) {
    // A missing column, a null and a text of spaces all count as blank.
    auto vazio = [&](const char* c) { return linha.value(c).toString().trimmed().isEmpty(); };
    auto algum = [&](std::initializer_list<const char*> nomes) {
        for (const char* n : nomes)
            if (marcado(QLatin1String(n))) return true;
        return false;
    };
    // 1. The supplier's name.
    if (e.inserindo && vazio("RAZAO_SOCIAL_FAVORECIDO") &&
        algum({"pnlFavorecidoBradesco", "pnlFavorecidoBB", "pnlFavorecidoReal", "pnlFavorecidoSantander",
               "pnlFavorecidoUnb", "pnlFavorecidoCtb", "PnlFavorecidoSicoob", "TabBradesco", "TabBradescoCNAB240",
               "TabHSBC"}))
        linha["RAZAO_SOCIAL_FAVORECIDO"] = t.razaoFornecedor;
    // 2. Itaú's drawer name and payer.
    if (marcado("pnlFavorecidoItau")) {
        // Not limited to insertion: an edited row with a blank drawer is completed too. The copy
        // comes from the row, so a blank favoured name gives a blank drawer.
        if (vazio("RAZAO_SOCIAL_SACADOR")) linha["RAZAO_SOCIAL_SACADOR"] = linha.value("RAZAO_SOCIAL_FAVORECIDO");
        // The payer's name decides for all three columns. If it is blank, the type and document
        // are replaced as well, which keeps them from the same company.
        if (t.temEmpresa && vazio("RAZAO_SOCIAL_PAGADOR")) {
            linha["RAZAO_SOCIAL_PAGADOR"] = t.razaoEmpresa;
            linha["TIPO_PESSOA_PAGADOR"] = t.tipoPessoaEmpresa;
            linha["CNPJ_CPF_PAGADOR"] = t.cgcEmpresa;
        }
    }
    // 3. The supplier's document.
    if (e.inserindo && vazio("CNPJ_CPF_FAVORECIDO") &&
        algum({"TabHSBC", "TabBradesco", "pnlDadosFavorecidoBB", "pnlDadosFavorecidoReal", "pnlDadosFavorecidoUnb",
               "pnlDadosFavorecidoCtb", "pnlFavorecidoSantander", "pnlFavorecidoBradesco",
               "PnlFavorecidoCPF_CNPJSicoob"})) {
        // The type and the document are written together, because the type says whether the number
        // is a CPF or a CNPJ.
        linha["TIPO_PESSOA_FAVORECIDO"] = t.tipoPessoaFornecedor;
        linha["CNPJ_CPF_FAVORECIDO"] = t.cgcFornecedor;
    }
    // 4. Itaú's drawer document.
    if (marcado("pnlFavorecidoItau") && vazio("CNPJ_CPF_SACADOR")) {
        linha["TIPO_PESSOA_SACADOR"] = linha.value("TIPO_PESSOA_FAVORECIDO");
        linha["CNPJ_CPF_SACADOR"] = linha.value("CNPJ_CPF_FAVORECIDO");
    }
    // 5. The title's favoured party.
    if (e.inserindo && e.temFavorecido) {
        // Here existing values are replaced without a blank test: when the title names a favoured
        // party, its data take precedence over what steps 1 and 3 filled in.
        linha["TIPO_PESSOA_FAVORECIDO"] = t.tipoPessoaFornecedor;
        linha["CNPJ_CPF_FAVORECIDO"] = t.cgcFavorecido;
        linha["CODIGO_BANCO_FORNECEDOR"] = t.bancoFavorecido;
        linha["CODIGO_AGENCIA_FORNECEDOR"] = t.agenciaFavorecido;
        linha["CONTA_CORRENTE_FORNECEDOR"] = t.contaFavorecido;
        linha["DIGITO_AGENCIA_FORNECEDOR"] = t.digitoAgenciaFavorecido;
        linha["DIGITO_CONTA_FORNECEDOR"] = t.digitoContaFavorecido;
        linha["RAZAO_SOCIAL_FAVORECIDO"] = t.razaoFavorecido;
    }
    // The clearing below is for new rows. An edited row keeps stored party data even if its page
    // does not show them.
    if (!e.inserindo) return;
    // 6-7. Party data the paying bank's page does not show are not kept.
    QString parte, dados;
    // parte names the control that must be marked to keep the name, dados the one for the
    // document. Pages with a single panel use it for both, and a bank not listed leaves both
    // empty, so nothing is cleared.
    switch (e.banco) {
    case 341: parte = "pnlFavorecidoItau"; dados = "pnlDadosFavorecidoItau"; break;
    case 237:
        parte = dados = e.leiaute == QLatin1String("CNAB 240") ? "pnlDadosFavorecidoBradesco" : "TabBradesco";
        break;
    case 1: parte = "pnlFavorecidoBB"; dados = "pnlDadosFavorecidoBB"; break;
    case 33: parte = "pnlFavorecidoSantander"; dados = "pnlDadosFavorecidoSantander"; break;
    case 41: parte = dados = "PnlBanrisulFavorecido"; break;
    case 422: parte = dados = "PnlSafraFavorecido"; break;
    case 356: parte = "pnlFavorecidoReal"; dados = "pnlDadosFavorecidoReal"; break;
    case 409: parte = "pnlFavorecidoUnb"; dados = "pnlDadosFavorecidoUnb"; break;
    case 745: parte = "pnlFavorecidoCtb"; dados = "pnlDadosFavorecidoCtb"; break;
    case 399: parte = dados = "TabHSBC"; break;
    case 637: parte = dados = "pnlSofisaFavorecido"; break;
    case 756: parte = dados = "PnlFavorecidoCPF_CNPJSicoob"; break;
    default: break;
    }
    // Runs after the fills, so it also removes a name that step 1 or 5 has just written. If
    // marcado follows the states set by itau, a new row with form 16 keeps its name and loses its
    // document in the next test.
    if (!parte.isEmpty() && !vazio("RAZAO_SOCIAL_FAVORECIDO") && !marcado(parte))
        linha["RAZAO_SOCIAL_FAVORECIDO"] = QVariant();
    if (!dados.isEmpty() && !vazio("CNPJ_CPF_FAVORECIDO") && !marcado(dados)) {
        // The type goes with the document, so that no person type remains without a number.
        linha["TIPO_PESSOA_FAVORECIDO"] = QVariant();
        linha["CNPJ_CPF_FAVORECIDO"] = QVariant();
    }
}

}  // namespace payables::modalidade
