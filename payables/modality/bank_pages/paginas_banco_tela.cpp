// The Banrisul, Safra, Sofisa and Sicoob pages of the modality form: their
// controls, and the clearing-house click the Banrisul and Safra groups share.
#include "payables/modality/bank_pages/paginas_banco.h"
#include "payables/modality/construtor.h"
#include "payables/modality/favoured/bancos_favorecido.h"
#include "payables/modality/slips/boletos.h"
#include "payables/modality/titulo_pagar_detalhe_modalidade.h"

#include <data/data.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QAbstractButton>

namespace pm = payables::modalidade;
using pm::Construtor;

// Builds one bank's page on the sheet `t`: launch form on top, then the favoured party, then a
// page control with one sheet per kind of launch. Names come from `c` or from its suffix `c.s`,
// and they matter beyond this method, since the form applies the page rules by object name. A
// renamed control would no longer be reached. `pessoaFisica` runs when the user leaves the
// favoured-party name.
void TF_Titulo_Pagar_Detalhe_Modalidade::montaPaginaBanco(TTabSheet* t, const pm::ControlesBanco& c,
                                                          const std::function<void(QObject*)>& pessoaFisica) {
    // `k` and the helper lambdas below capture by reference and are used only while the page is
    // built. The handlers that outlive this call capture `this` and control pointers by value
    // instead, and new handlers must do the same.
    pm::Construtor k{DS_Modalidade};
    const QString s = QLatin1String(c.s);
    const bool safra = c.banco == 422;
    QVBoxLayout* v = pm::coluna(t);
    // The parent is a parameter because the panel that holds the person type differs: Sicoob puts
    // it on a second panel, the others beside the name. The row stores F or J, not the caption.
    auto tipoPessoa = [&](QWidget* pai) {
        return k.radio(pai, "rgTipoPessoa" + s, "Tipo Pessoa", "TIPO_PESSOA_FAVORECIDO",
                       {QString::fromUtf8("Física"), QString::fromUtf8("Jurídica")}, {"F", "J"}, 2);
    };

    // The launch form, from the bank's list in the database.
    TPanel* fl = k.painel(t, "pnlFormaLancamento" + s);
    // The combo lists the rows of DS_ModalidadePagFor and writes the chosen key into the row's
    // MODALIDADE_PAGAMENTO, the same column the clearing-house click reads back.
    TDBLookupComboBox* combo = k.lista(fl, QLatin1String(c.combo), "MODALIDADE_PAGAMENTO", DS_ModalidadePagFor,
                                       "MODALIDADE_PAGAMENTO", "DESCRICAO_MODALIDADE", 380);
    combo->OnChange = [this](QObject* x) { FormaLancamentoBancoChange(x); };
    k.campo(fl, "lblFormaLancamento" + s, QString::fromUtf8("Forma de Lançamento"), combo);
    Construtor::fim(fl);
    v->addWidget(fl);

    // The favoured party (Sicoob keeps its document on a panel of its own).
    const bool sicoob = c.banco == 756;
    // For Sicoob the name goes on PnlFavorecidoSicoob, and the panel named by `c.favorecido` is
    // created below for the person type and document. Code that shows or hides `c.favorecido`
    // therefore leaves the Sicoob name alone, while for the other banks it takes the name with it.
    TPanel* f = k.painel(t, sicoob ? QString("PnlFavorecidoSicoob") : QLatin1String(c.favorecido));
    TDBEdit* nome = k.edit(f, "edt" + s + "Favorecido", "RAZAO_SOCIAL_FAVORECIDO");
    nome->OnExit = pessoaFisica;
    k.campo(f, "lblFavorecido" + s, "Favorecido", nome);
    // Outside Sicoob `d` is the same panel as `f`, so the type and document follow the name on one
    // row. That is why `d` is closed with a stretch and added to the column only for Sicoob.
    TPanel* d = sicoob ? k.painel(t, QLatin1String(c.favorecido)) : f;
    Construtor::linhaDe(d)->addWidget(tipoPessoa(d));
    k.campo(d, "lblCnpjFavorecido" + s, "CPF/CNPJ", k.edit(d, "dbCnpjFavorecido" + s, "CNPJ_CPF_FAVORECIDO", 170));
    if (sicoob) Construtor::fim(d);
    v->addWidget(f);
    if (sicoob) v->addWidget(d);

    auto* pc = new TPageControl(t);
    pc->setObjectName(QLatin1String(c.paginas));
    v->addWidget(pc, 1);
    // Creates a sheet and gives it the object name by which the page routine's result can reach
    // it. The caption is only for display.
    auto pagina = [&](const char* nomePagina, const QString& legenda) {
        auto* p = new TTabSheet(pc, legenda);
        p->setObjectName(QLatin1String(nomePagina));
        return p;
    };
    auto grupo = [&](QWidget* pai, QVBoxLayout* col, const QString& nomeGrupo, const QString& titulo, const char* campo,
                     const QStringList& itens, const QStringList& valores) {
        // The group gets one column per item up to six, so the two options DOC and TED stand in
        // two columns and a third option widens it to three.
        TDBRadioGroup* r = k.radio(pai, nomeGrupo, titulo, campo, itens, valores, std::min(6, int(itens.size())));
        col->addWidget(r);
        return r;
    };
    // Safra's document type and occurrence of a page.
    auto documentoSafra = [&](QWidget* pai, QVBoxLayout* col, const QString& sufixo) {
        // Runs twice for Safra, with an empty suffix on the account page and "TT" on the title
        // page. The suffix keeps the object names apart, while both copies edit the same two
        // columns of the row.
        auto* linha = new QHBoxLayout;
        linha->addWidget(k.radio(pai, "rgSafraTipoDocumento" + sufixo, "Tipo de Documento", "TIPO_DOCUMENTO",
                                 {"Nota Fiscal", "Fatura", "Duplicata", "Recibo", "Contrato", "Outros"},
                                 {"NF", "FAT", "DUP", "REC", "CTR", "OUT"}, 3));
        // Safra keeps its occurrence in INDICATIVO_FORMA_PAGAMENTO, the column where the Sofisa
        // PIX page keeps the payment type. The codes overlap: "01" is Inclusão here and Crédito em
        // Conta there, so the value can be read only together with the bank.
        linha->addWidget(k.radio(pai, "rgSafraCodigoOcorrencia" + sufixo, QString::fromUtf8("Ocorrência"),
                                 "INDICATIVO_FORMA_PAGAMENTO",
                                 {QString::fromUtf8("Inclusão"), QString::fromUtf8("Exclusão"), QString::fromUtf8("Alteração"),
                                  "Consulta", "Bloqueio", "Desbloqueio"},
                                 {"01", "02", "03", "04", "05", "06"}, 3));
        col->addLayout(linha);
    };
    auto registro = [&](QWidget* pai, QVBoxLayout* col) {
        TPanel* reg = k.painel(pai, "pnlCadastroBanco" + s);
        TSpeedButton* rb = k.busca(reg, QLatin1String(c.registro));
        rb->setCaption("Cadastrar Bancos");
        // Replaces the 24 pixels that busca() sets for its "..." caption, which would cut off this
        // longer text.
        rb->setFixedWidth(120);
        Construtor::fim(reg);
        col->addWidget(reg);
    };

    // Credit to an account.
    TTabSheet* cc = pagina(c.conta, QString::fromUtf8("Crédito em Conta"));
    QVBoxLayout* vc = pm::coluna(cc);
    TPanel* b = k.painel(cc, "pnlBancoForn" + s);
    // The title page has another edit on this same column, CODIGO_BANCO_FORNECEDOR, with the same
    // exit handler. The row holds a single supplier bank, whichever page it was typed on.
    TDBEdit* banco = k.edit(b, QLatin1String(c.bancoFornecedor), "CODIGO_BANCO_FORNECEDOR", 60);
    TSpeedButton* busca = k.busca(b, QLatin1String(c.buscaBanco));
    k.campo(b, "lblBancoContaForn" + s, "Banco", banco, busca, k.texto(b, "dbNomeBancoForn" + s, "BANCO_CREDITO"));
    banco->OnExit = [this](QObject* x) { BancoFornecedorExit(x); };
    // The button passes on the edit it belongs to, so the edit has to be created before this
    // handler captures it.
    busca->OnClick = [this, banco](QObject*) { BuscaBancoFornecedor(banco); };
    vc->addWidget(b);
    TPanel* a = k.painel(cc, "pnlContaForn" + s);
    k.campo(a, "lblAgForn" + s, QString::fromUtf8("Agência"),
            k.edit(a, "edt" + s + "AgenciaFornecedor", "CODIGO_AGENCIA_FORNECEDOR", 70),
            k.edit(a, "edt" + s + "DigitoAgenciaFornecedor", "DIGITO_AGENCIA_FORNECEDOR", 30));
    k.campo(a, "lblContaForn" + s, "Conta", k.edit(a, "edt" + s + "ContaCorrenteFornecedor", "CONTA_CORRENTE_FORNECEDOR", 110),
            k.edit(a, "edt" + s + "DigitoContaCorrenteFornecedor", "DIGITO_CONTA_FORNECEDOR", 30));
    Construtor::fim(a);
    vc->addWidget(a);
    if (safra) {
        TPanel* cam = k.painel(cc, "pnlSafraCamaraCompensacao");
        // Safra writes its own codes to CODIGO_COMPENSACAO: TED is "02" here and "018" on the
        // other pages. A code saved under one bank matches no option of the other's group.
        Construtor::linhaDe(cam)->addWidget(k.radio(cam, QLatin1String(c.camara), QString::fromUtf8("Câmara de Compensação"),
                                                    "CODIGO_COMPENSACAO", {"DOC", "TED", "CC"}, {"01", "02", "03"}, 3));
        Construtor::fim(cam);
        vc->addWidget(cam);
        documentoSafra(cc, vc, "");
    } else {
        QStringList itens{"DOC", "TED"}, valores{"700", "018"};
        // Only Banrisul offers PIX as a clearing house. Caption and code are appended together
        // because the group pairs the two lists by position; adding to one alone would break the
        // pairing.
        if (c.banco == 41) {
            itens << "PIX";
            valores << "009";
        }
        grupo(cc, vc, QLatin1String(c.camara), QString::fromUtf8("Câmara de Compensação"), "CODIGO_COMPENSACAO", itens,
              valores);
    }
    TPanel* fin = k.painel(cc, "pnlFinalidade" + s);
    // The three purpose look-ups on this sheet have their own list sources, but each one uses the
    // same column name as key of the list and as field of the row.
    k.campo(fin, "lblFinalidadeDoc" + s, QString::fromUtf8("Tipo do Serviço / Tipo do Pagamento"),
            k.lista(fin, "cmb" + s + "FinalidadeDoc", "FINALIDADE_DOC", DS_FinalidadeDocPagto, "FINALIDADE_DOC",
                    "DESCRICAO_FINALIDADE_DOC", 220));
    Construtor::fim(fin);
    vc->addWidget(fin);
    // The complement of the service type and the TED purpose are offered by the other three banks;
    // Safra has neither control.
    if (!safra) {
        fin = k.painel(cc, "pnlComplemento" + s);
        k.campo(fin, "lblCompTipoServico" + s, QString::fromUtf8("Complemento Tipo Serviço"),
                k.lista(fin, "cmb" + s + "CompTipoServico", "COMP_TIPO_SERVICO", DS_CompTipoServicoPagto,
                        "COMP_TIPO_SERVICO", "DESCRICAO_COMP_TIPO_SERVICO", 200));
        k.campo(fin, "lblFinalidadeTed" + s, "Finalidade TED",
                k.lista(fin, "cmb" + s + "FinalidadeTed", "FINALIDADE_TED", DS_FinalidadeTedPagto, "FINALIDADE_TED",
                        "DESCRICAO_FINALIDADE_TED", 180));
    }
    Construtor::fim(fin);
    vc->addWidget(fin);
    if (c.banco == 41) {
        // Made by hand and not with painel(), which lays its controls out in a single row. This
        // panel stacks the two groups above the key, and as one named control it can be shown or
        // hidden whole.
        auto* pix = new TPanel(cc);
        pix->setObjectName("pnlBanrisulPix");
        pix->setBevelOuter(bvNone);
        QVBoxLayout* vp = pm::coluna(pix);
        // The sheet's own column already has margins, so a second set here would indent the PIX
        // controls against the rest.
        vp->setContentsMargins(0, 0, 0, 0);
        auto* linha = new QHBoxLayout;
        // TIPO_CHAVE takes five codes here. The Sofisa PIX page offers only the first four,
        // without "05" for Dados Bancários.
        linha->addWidget(k.radio(pix, "ckb_Banrisul_tipo_chave_pix", "Tipo PIX", "TIPO_CHAVE",
                                 {"Telefone", "E-mail", "CPF/CNPJ", QString::fromUtf8("Chave Aleatória"), "Dados Bancários"},
                                 {"01", "02", "03", "04", "05"}, 5));
        linha->addWidget(k.radio(pix, "ckb_Banrisul_tipo_conta_pix", "Tipo Conta", "TIPO_CONTA",
                                 {"Conta Corrente", QString::fromUtf8("Poupança"), "Conta de Pagamento"},
                                 {"01", "02", "03"}, 3));
        vp->addLayout(linha);
        TPanel* ch = k.painel(pix, "pnlChavePixBanrisul");
        k.campo(ch, "lblChavePixBanrisul", "Chave PIX", k.memo(ch, "edt_Banrisul_chave_pix", "CHAVE_PIX"));
        vp->addWidget(ch);
        vc->addWidget(pix);
    }
    registro(cc, vc);
    vc->addStretch(1);

    // Title liquidation.
    TTabSheet* tt = pagina(c.titulo, safra ? QString::fromUtf8("Liquidação de cobrança")
                                           : QString::fromUtf8("Liquidação de Títulos"));
    QVBoxLayout* vt = pm::coluna(tt);
    TPanel* bt = k.painel(tt, "pnlBancoTitulo" + s);
    // Bound to the supplier-bank column, like the edit of the account page. The name after the
    // button is a plain label, not a bound field, so its text has to be set by code.
    TDBEdit* bancoTitulo = k.edit(bt, QLatin1String(c.bancoTitulo), "CODIGO_BANCO_FORNECEDOR", 60);
    bancoTitulo->OnExit = [this](QObject* x) { BancoFornecedorExit(x); };
    k.campo(bt, "lblBancoTituloRotulo" + s, "Banco", bancoTitulo,
            k.busca(bt, QLatin1String(pm::BotoesBancoBoletoDe(c.banco, false)->busca)),
            k.rotulo(bt, QLatin1String(c.lblBancoTitulo), {}));
    vt->addWidget(bt);
    if (safra) documentoSafra(tt, vt, "TT");
    montaBoleto(tt, vt, *pm::ControlesBoletoDoBanco(c.banco, false));

    // Bills and taxes with a bar code.
    if (c.contas) {
        // Banks whose `c.contas` is null get no such sheet, so code that looks for its controls by
        // name must accept finding none.
        TTabSheet* ct = pagina(c.contas, QString::fromUtf8("Contas e Tributos com Código de Barras"));
        montaContasTributos(ct, pm::coluna(ct), c.banco);
    }

    // Taxes without a bar code.
    if (c.tributo) {
        // A bank that names a tax page must also name the year, reference and payment-code
        // controls in its table row, since they are created below under those names.
        TTabSheet* tr = pagina(c.tributo, "Tributos");
        QVBoxLayout* vr = pm::coluna(tr);
        TPanel* ex = k.painel(tr, "pnlExercicio" + s);
        ex->layout()->addWidget(k.rotulo(ex, QLatin1String(c.lblExercicio), QString::fromUtf8("Exercício")));
        ex->layout()->addWidget(k.edit(ex, QLatin1String(c.edtExercicio), "EXERCICIO", 90));
        k.campo(ex, "lblReceita" + s, "Receita", k.edit(ex, "dbReceita" + s, "CODIGO_RECEITA_TRIBUTO", 70));
        Construtor::fim(ex);
        vr->addWidget(ex);
        TPanel* ct = k.painel(tr, "pnlContribuinte" + s);
        k.campo(ct, "lblContribuinte" + s, "Contribuinte", k.edit(ct, "dbIdContribuinte" + s, "ID_CONTRIBUINTE", 150));
        k.campo(ct, "lblNomeContribuinte" + s, "Nome", k.edit(ct, "dbNomeContribuinte" + s, "NOME_CONTRIBUINTE"));
        vr->addWidget(ct);
        TPanel* rf = k.painel(tr, "pnlReferencia" + s);
        rf->layout()->addWidget(k.rotulo(rf, QLatin1String(c.lblReferencia), QString::fromUtf8("Nº Referência")));
        rf->layout()->addWidget(k.edit(rf, QLatin1String(c.edtReferencia), "NUMERO_REFERENCIA_TRIBUTO", 160));
        Construtor::fim(rf);
        vr->addWidget(rf);
        TPanel* cp = k.painel(tr, "pnlCodPagamento" + s);
        cp->layout()->addWidget(k.rotulo(cp, QLatin1String(c.lblCodPagamento), QString::fromUtf8("Código Pagamento")));
        cp->layout()->addWidget(k.edit(cp, QLatin1String(c.edtCodPagamento), "CODIGO_PARAMETRO_PAG_INSS", 70));
        cp->layout()->addWidget(k.busca(cp, QLatin1String(c.btnCodPagamento)));
        // The description takes the stretch of the row, so this panel needs no closing fim(). It
        // is read-only text next to the code that can be edited.
        Construtor::linhaDe(cp)->addWidget(k.texto(cp, QLatin1String(c.ettCodPagamento), "DESCRICAO_PARAMETRO_PAG_INSS"), 1);
        vr->addWidget(cp);
        TPanel* ou = k.painel(tr, "pnlOutrasEntidades" + s);
        k.campo(ou, "lblOutrasEntidades" + s, "Valor Outras Entidades",
                k.edit(ou, "dbOutrasEntidades" + s, "VALOR_OUTRAS_ENTIDADES", 120));
        Construtor::fim(ou);
        vr->addWidget(ou);
        vr->addStretch(1);
    }

    // PIX (Sofisa).
    if (c.pix) {
        // The control names here are fixed to Sofisa and not built from the suffix. A second bank
        // with a PIX page would create duplicates, and a search by name could then return the
        // wrong one.
        TTabSheet* px = pagina(c.pix, "PIX");
        QVBoxLayout* vp = pm::coluna(px);
        vp->addWidget(k.radio(px, "ckb_Sofisa_tipo_chave_pix", "Tipo de Chave", "TIPO_CHAVE",
                              {"Telefone", "E-mail", "CPF/CNPJ", QString::fromUtf8("Chave Aleatória")},
                              {"01", "02", "03", "04"}, 4));
        TPanel* ch = k.painel(px, "pnlChavePixSofisa");
        k.campo(ch, "lblChavePixSofisa", "Chave PIX", k.memo(ch, "edt_Sofisa_chave_pix", "CHAVE_PIX"));
        vp->addWidget(ch);
        TPanel* qr = k.painel(px, "pnlQrCodeSofisa");
        k.campo(qr, "lblQrCodeSofisa", "QR-CODE", k.memo(qr, "edt_sofisa_pix_qrcode", "PIX_QRCODE"));
        vp->addWidget(qr);
        vp->addWidget(k.radio(px, "ckb_sofisa_tipo_do_pagamento", "Tipo do Pagamento", "INDICATIVO_FORMA_PAGAMENTO",
                              {QString::fromUtf8(" Crédito em Conta"), QString::fromUtf8("Poupança"),
                               "Conta de Pagamento"},
                              {"01", "02", "03"}, 3));
        vp->addStretch(1);
    }
    // Runs after the last sheet is added, because a sheet created later would keep its tab
    // visible. Sheets and page control both start hidden, so nothing of a launch form shows until
    // a page routine's result turns it on.
    for (int i = 0; i < pc->PageCount(); ++i) pc->Pages(i)->setTabVisible(false);
    pc->setVisible(false);

    // The Banrisul and Safra clearing-house groups share one click, the user's only.
    if (c.banco == 41 || safra)
        if (auto* g = findChild<TDBRadioGroup*>(QLatin1String(c.camara)))
            for (int i = 0; i < g->Items().size(); ++i)
                if (QAbstractButton* bt = g->button(i))
                    connect(bt, &QAbstractButton::clicked, this,
                            [this, g] { ui::guarded(g, [&] { rgpBanrisulCamaraCompensacaoClick(g); }); });
}

// Applies the outcome of the click rule to the form and, if the rule refuses the choice, tells the
// user why. The rule itself lives in ClicaCamaraCompensacao, which knows no widgets and gets the
// state as plain values.
void TF_Titulo_Pagar_Detalhe_Modalidade::rgpBanrisulCamaraCompensacaoClick(QObject*) {
    // Without an open table there is no row whose launch form could be read.
    if (!MainTable || !MainTable->Active()) return;
    auto* g = findChild<TDBRadioGroup*>("rgpBanrisulCamaraCompensacao");
    const QString m = MainTable->FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    const pm::CliqueCamara r = pm::ClicaCamaraCompensacao(g->isEnabled(), g->ItemIndex(), m, editando());
    // Comes before the refusal test, so the changes the rule returns reach the form even when the
    // choice is refused.
    aplica(r.x);
    if (r.recusa.isEmpty()) return;
    Application.MessageBox(r.recusa, QString::fromUtf8(".:: Opção Não Disponível ::."), MB_ICONINFORMATION | MB_OK);
    // Abort leaves by a silent exception, so nothing after the call runs in the handler; the
    // connection in montaPaginaBanco wraps the call in ui::guarded.
    Abort();
}
