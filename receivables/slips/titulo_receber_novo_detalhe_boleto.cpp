/*
 * Runs the dialog that issues the slip of one title. The title is set through setSequencialTitulo,
 * and FormShow then resets the date, justification and value option. View and print both end in
 * visualizaOuImprime, which checks the input, hands the choices to the list form and picks the
 * bank-slip service, a reprint or a new slip from the engine. In a batch, flagged by
 * ImpressaoBoletoPelaTelaTituloReceber, an error is recorded and the dialog closes; otherwise it
 * is shown and the action aborted. NovoBoletoGerado remembers that the engine has made the slip,
 * so later clicks reuse it.
 */
#include "receivables/slips/titulo_receber_novo_detalhe_boleto.h"

#include "receivables/slips/boleto_titulo.h"
#include "receivables/slips/parametros_plug_boleto.h"
#include "receivables/slips_engine/edoc_impressao_boleto.h"
#include "receivables/titles/detail/titulo_receber_novo_detalhe.h"
#include "receivables/titles/list/titulo_receber_novo.h"

#include "framework/data_module/data_module_library.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <ui/controls.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QGridLayout>

#include <stdexcept>

TF_Titulo_Receber_Novo_Detalhe_Boleto* F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;

namespace {

// Statements run here share the connection of Database1, so they take part in a transaction opened
// on it. The data module must exist before the first call.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }

TQuery* consulta(QObject* dono, const char* nome, const char* sql) {
    auto* q = new TQuery(dono);
    q->setObjectName(nome);
    q->setDatabaseName("Data_Base");
    q->SQL().setText(QString::fromUtf8(sql));
    return q;
}

}  // namespace

TF_Titulo_Receber_Novo_Detalhe_Boleto::TF_Titulo_Receber_Novo_Detalhe_Boleto(QWidget* owner) : TF_Print_Form5(owner) {
    setObjectName("F_Titulo_Receber_Novo_Detalhe_Boleto");
    setCaption(QString::fromUtf8("Impressão Boleto"));
    F_Titulo_Receber_Novo_Detalhe_Boleto = this;

    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(10, 10, 10, 10);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);
    rdgValorDocumento = new TRadioGroup(corpo);
    rdgValorDocumento->setObjectName("rdgValorDocumento");
    rdgValorDocumento->setCaption("Valor Documento");
    rdgValorDocumento->setItems({"Valor Original", "Valor Em Aberto", "Valor Atualizado"});
    rdgValorDocumento->setColumns(3);
    g->addWidget(rdgValorDocumento, 0, 0, 1, 2);
    g->addWidget(fw::label(corpo, "Label_DataBase", "Data Base"), 1, 0);
    edtDataBase = new TDateEdit(corpo);
    edtDataBase->setObjectName("edtDataBase");
    edtDataBase->setFixedWidth(120);
    g->addWidget(edtDataBase, 1, 1, Qt::AlignLeft);
    g->addWidget(fw::label(corpo, "Label_Justificativa", "Justificativa"), 2, 0, 1, 2);
    mmJustificativa = new TMemo(corpo);
    mmJustificativa->setObjectName("mmJustificativa");
    g->addWidget(mmJustificativa, 3, 0, 1, 2);
    g->setRowStretch(3, 1);
    g->setColumnStretch(1, 1);
    if (auto* l = fw::layoutOf(this)) l->addWidget(corpo, 1);

    Separador = new QFrame(ToolBar1);
    Separador->setObjectName("Separador");
    Separador->setFrameShape(QFrame::VLine);
    Separador->setFrameShadow(QFrame::Sunken);
    ToolBar1->insertControl(Separador);
    B_Exportar->setVisible(false);
    B_Envia->OnClick = [this](QObject* s) { B_EnviaClick(s); };
    rdgValorDocumento->OnClick = [this](QObject* s) { rdgValorDocumentoClick(s); };

    qryParametrosFinanceiro = consulta(this, "qryParametrosFinanceiro",
                                       "SELECT P.ENVIAR_EMAIL_BOLETO FROM KARVO_FIN.PARAMETROS P, KARVO_FIN.TITULO_RECEBER T "
                                       " WHERE P.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
                                       "   AND T.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER");
    // This variant takes a base date and a value option besides the title; the one built with
    // true, in the complementary form, is bound with the title alone. The temporary UTF-8 buffer
    // lives until consulta returns, which is long enough because consulta copies the text into the
    // query.
    Q_ParametrosPlugBoleto = consulta(this, "Q_ParametrosPlugBoleto", receivables::slips::sqlParametrosPlugBoleto(false).toUtf8().constData());
    Q_Obs_Banco = consulta(this, "Q_Obs_Banco", receivables::slips::kSqlObservacaoBoleto);
    // The account is the correspondent one when the title has it, otherwise the title's own, and
    // the CNPJ is that of the company owning the account. The outer joins keep the title's row
    // even without an account or company.
    Q_SolicitaPlugBoleto = consulta(
        this, "Q_SolicitaPlugBoleto",
        "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.VALOR, T.ID_INTEGRACAO_PLUGBOLETO, E.CGC CNPJ "
        "  FROM KARVO_FIN.TITULO_RECEBER T "
        "  LEFT JOIN KARVO_FIN.CONTA_CORRENTE C "
        "         ON C.SEQUENCIAL_CONTA_CORRENTE = NVL(T.SEQ_CONTA_CORRESPONDENTE, T.SEQUENCIAL_CONTA_CORRENTE) "
        "  LEFT JOIN KARVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA "
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO_RECEBER");
    // Parameters are bound in BeforeOpen, so a Close followed by Open is enough to pick up the
    // current controls and title. An empty base date goes in as Null, a filled one as midnight of
    // that day.
    Q_ParametrosPlugBoleto->BeforeOpen = [this](TDataSet*) {
        Q_ParametrosPlugBoleto->ParamByName("DATA_BASE")->setValue(
            edtDataBase->Date().isValid() ? QVariant(QDateTime(edtDataBase->Date(), QTime(0, 0))) : QVariant());
        Q_ParametrosPlugBoleto->ParamByName("OPCAO_VALOR")->setValue(rdgValorDocumento->ItemIndex());
        Q_ParametrosPlugBoleto->ParamByName("TITULO_RECEBER")->setValue(SequencialTitulo);
    };
    Q_SolicitaPlugBoleto->BeforeOpen = [this](TDataSet*) {
        Q_SolicitaPlugBoleto->ParamByName("TITULO_RECEBER")->setValue(SequencialTitulo);
    };
    // Bank and account come from the current row of Q_ParametrosPlugBoleto, so that query has to
    // be opened first; if it is closed or empty, both parameters are Null.
    Q_Obs_Banco->BeforeOpen = [this](TDataSet*) {
        const bool linha = Q_ParametrosPlugBoleto->Active() && !Q_ParametrosPlugBoleto->IsEmpty();
        Q_Obs_Banco->ParamByName("BANCO")->setValue(
            linha ? Q_ParametrosPlugBoleto->FieldByName("CODIGO_BANCO")->Value() : QVariant());
        Q_Obs_Banco->ParamByName("SEQUENCIAL_CONTA_CORRENTE")->setValue(
            linha ? Q_ParametrosPlugBoleto->FieldByName("SEQ_CONTA_CORRENTE_DEFAULT")->Value() : QVariant());
    };
    // The engine is created in FormCreate; until then this pointer must not be used.
    Boleto = nullptr;
    resize(560, 340);
}

TF_Titulo_Receber_Novo_Detalhe_Boleto::~TF_Titulo_Receber_Novo_Detalhe_Boleto() {
    if (F_Titulo_Receber_Novo_Detalhe_Boleto == this) F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormCreate(QObject* Sender) {
    TF_Print_Form5::FormCreate(Sender);
    NovoBoletoGerado = false;
    ImpressaoBoletoPelaTelaTituloReceber = false;
    if (F_Titulo_Receber_Novo_Detalhe) F_Titulo_Receber_Novo_Detalhe->vMostrouTelaImpressaoBoleto = false;
    Boleto = new TF_eDocImpressaoBoleto(this);
    F_eDocImpressaoBoleto = Boleto;
    // Keeps the text as first built, so that rotaApi can put it back before it reopens the query.
    FSQLPlugBoleto = Q_ParametrosPlugBoleto->SQL().Text();
}

QDate TF_Titulo_Receber_Novo_Detalhe_Boleto::hoje() const { return DataHoraServidor().date(); }

// Locking also empties the date and returns the option to the first item, "Valor Original".
// FormShow relies on the read-only state to leave that empty date alone.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::poeDataBase(bool somenteLeitura) {
    edtDataBase->setDate(somenteLeitura ? QDate() : hoje());
    edtDataBase->setReadOnly(somenteLeitura);
    edtDataBase->setColor(somenteLeitura ? clBtnFace : clWindow);
    edtDataBase->setFocusPolicy(somenteLeitura ? Qt::NoFocus : Qt::StrongFocus);
    rdgValorDocumento->setItemIndex(0);
    rdgValorDocumento->setEnabled(!somenteLeitura);
}

// Clearing list 10 first leaves this title as its one entry. Assigning SequencialTitulo directly
// would leave the list holding whichever title came before.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::setSequencialTitulo(double vSequencialTitulo) {
    SequencialTitulo = vSequencialTitulo;
    LimpaClausulaIn(10);
    InsereClausulaIn(10, vSequencialTitulo);
}

// Here true locks the date and the value option, and false opens them with today's date: the
// argument is passed on as the read-only state.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::habilitaOpcaoValorDocumento(bool habilitar) { poeDataBase(habilitar); }

// The argument has the opposite sense to the one in habilitaOpcaoValorDocumento: true opens the
// controls. The justification follows the same state.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::HabilitaDesabilitaComponentes(bool habilitar) {
    poeDataBase(!habilitar);
    mmJustificativa->setEnabled(habilitar);
    mmJustificativa->setColor(habilitar ? clWindow : clBtnFace);
}

// FormShow resets these same three controls, so values put in before it runs are lost. A locked
// date stays empty whatever date is passed.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::preenche(const QDate& dataBase, const QString& justificativa,
                                                     int valorDocumento) {
    if (!edtDataBase->ReadOnly()) edtDataBase->setDate(dataBase);
    mmJustificativa->setText(justificativa);
    rdgValorDocumento->setItemIndex(valorDocumento);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::FormShow(QObject* Sender) {
    TF_Print_Form5::FormShow(Sender);
    // A read-only base date (discount as rebate) stays empty.
    if (!edtDataBase->ReadOnly()) edtDataBase->setDate(hoje());
    mmJustificativa->setText({});
    rdgValorDocumento->setItemIndex(0);
    qryParametrosFinanceiro->Close();
    qryParametrosFinanceiro->ParamByName("SEQUENCIAL_TITULO_RECEBER")->setValue(SequencialTitulo);
    qryParametrosFinanceiro->Open();
    const bool envia = qryParametrosFinanceiro->FieldByName("ENVIAR_EMAIL_BOLETO")->AsInteger() == 1;
    B_Envia->setEnabled(envia);
    B_Envia->setVisible(envia);
    // View, print, [send], separator, close.
    int i = 0;
    // The index advances only for a button that is placed, so no gap is left. With sending on, the
    // separator takes position 3 and B_Sair 4; with it off, they take 2 and 3.
    for (QWidget* w : std::initializer_list<QWidget*>{B_Visualiza, B_Imprime, B_Envia, Separador, B_Sair})
        if (w != B_Envia || envia) ToolBar1->moveControl(w, i++);
}

// Gives an invalid date when the title has no original due date, which the callers test with
// isValid.
QDate TF_Titulo_Receber_Novo_Detalhe_Boleto::vencimentoOriginal() const {
    return sessao()
        .scalar("SELECT DATA_VENCIMENTO_ORIGINAL FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                {{"T", SequencialTitulo}})
        .toDateTime()
        .date();
}

// Choosing "Valor Atualizado" proposes the earliest date that ValidaDataBaseBoleto accepts. With
// today at 10 June, an original due date of 20 June gives 20 June, and one of 1 June gives 10
// June. The other two options leave the date as it is.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::rdgValorDocumentoClick(QObject*) {
    if (rdgValorDocumento->ItemIndex() != 2) return;
    const QDate original = vencimentoOriginal();
    edtDataBase->setDate(original.isValid() && original >= hoje() ? original : hoje());
}

// The two exits reach different handlers in visualizaOuImprime: the abort is passed on as it is,
// since the user has seen the message, while the batch exception has its text recorded against the
// title.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::recusa(const QString& texto, TMsgDlgType tipo) {
    if (ImpressaoBoletoPelaTelaTituloReceber) throw std::runtime_error(texto.toStdString());
    MessageDlg(texto, tipo, mbOK);
    Abort();
}

// Checks the date only for "Valor Atualizado". With today at 10 June and an original due date of
// 20 June, a base of 15 June is refused and 20 June passes; with a due date of 1 June or none, 9
// June is refused and 10 June passes.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::ValidaDataBaseBoleto() {
    if (rdgValorDocumento->ItemIndex() != 2) return;
    const QDate atual = hoje(), original = vencimentoOriginal(), base = edtDataBase->Date();
    if (original.isValid() && original >= atual) {
        if (base < original)
            recusa(QString::fromUtf8("A Data Base não pode ser menor que a data de vencimento!"), mtInformation);
    } else if (base < atual) {
        recusa(QString::fromUtf8("A Data Base não pode ser menor que a data corrente!"), mtInformation);
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::GeraNossoNumeroTitulo(const QVariant& titulo) {
    TDatabase* db = DataModule_Library->Database1;
    // A transaction already open belongs to the caller, so it is neither started again nor
    // committed here; the commit is done only for one begun in this method.
    const bool minha = !db->InTransaction();
    try {
        if (minha) db->StartTransaction();
        sessao().execute("BEGIN KARVO_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO(:p_sequencial_titulo_receber); END;",
                         {{"p_sequencial_titulo_receber", titulo}});
        if (minha) db->Commit();
    } catch (const std::exception&) {
        if (db->InTransaction()) db->Rollback();
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_VisualizaClick(QObject* Sender) {
    TF_Print_Form5::B_VisualizaClick(Sender);
    visualizaOuImprime(true);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_ImprimeClick(QObject* Sender) {
    TF_Print_Form5::B_ImprimeClick(Sender);
    visualizaOuImprime(false);
}

// Common path of view and print. The input checks come first, then the choices are stored, then
// one of three routes runs inside the try block, so that a failure of any route gets the same
// batch or interactive treatment.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::visualizaOuImprime(bool visualizar) {
    Boleto->ImpressaoBoletoPelaTelaTituloReceber = ImpressaoBoletoPelaTelaTituloReceber;
    // In a batch the flag may still stand for the previous title; kept, it would send this one
    // down the reprint route although no slip has been made for it.
    if (ImpressaoBoletoPelaTelaTituloReceber) NovoBoletoGerado = false;
    // A locked date is empty on purpose, so neither the date nor the justification is demanded
    // then. Otherwise nine characters of justification are refused and ten accepted.
    if (!edtDataBase->ReadOnly()) {
        QString aviso;
        if (!edtDataBase->Date().isValid())
            aviso = QString::fromUtf8("ATENÇÃO: É necessário informar a Data Base. Por favor verifique.");
        else if (mmJustificativa->Text().size() < 10)
            aviso = QString::fromUtf8("ATENÇÃO: A justificativa deverá conter ao menos dez (10) caracteres. Por favor verifique.");
        if (!aviso.isEmpty()) {
            MessageDlg(aviso, mtWarning, mbOK);
            // In a batch the title waits for another attempt, the dialog open.
            if (ImpressaoBoletoPelaTelaTituloReceber) return;
            Abort();
        }
    }
    // The list keeps the choices before the slip is attempted, so they are there for the following
    // titles even when this one fails.
    if (TF_Titulo_Receber_Novo* lista = F_Titulo_Receber_Novo) {
        lista->ImprimeVisualiza = visualizar ? "V" : "I";
        lista->ImpressaoBoletoDataBase = edtDataBase->Date();
        lista->ImpressaoBoletoJustificativa = mmJustificativa->Text();
        lista->ImpressaoBoletoValorDocumento = rdgValorDocumento->ItemIndex();
    }
    Boleto->Imprimir = visualizar ? 0 : 1;
    try {
        ValidaDataBaseBoleto();
        const QString tipo = receivables::slips::TipoRemessaTitulo(sessao(), SequencialTitulo);
        // The service route is tested first, so a title that belongs to it never reaches the
        // engine's reprint or generation branches from here.
        if (receivables::slips::RemessaPorApi(tipo, visualizar)) {
            rotaApi(visualizar);
        } else if (NovoBoletoGerado) {
            Boleto->ImprimeBoletoGerado(SequencialTitulo, visualizar);
        } else {
            NovoBoletoGerado = Boleto->GerarBoleto("M", visualizar ? "V" : "I", rdgValorDocumento->ItemIndex(),
                                                   edtDataBase->Date(), mmJustificativa->Text(), true, true, false);
        }
    } catch (const EAbort&) {
        // The abort goes on to the caller after the detail form has received the engine's
        // divergence state, which a batch would otherwise not see.
        if (ImpressaoBoletoPelaTelaTituloReceber && F_Titulo_Receber_Novo_Detalhe)
            F_Titulo_Receber_Novo_Detalhe->vErroHomologacao = Boleto->VDivergenciaHomologacao;
        throw;
    } catch (const std::exception& e) {
        if (!ImpressaoBoletoPelaTelaTituloReceber) {
            MessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
            Abort();
        }
        // In a batch nobody answers a message box: the text is stored as an inconsistency of the
        // title and the dialog closes without an exception.
        if (F_Titulo_Receber_Novo_Detalhe)
            F_Titulo_Receber_Novo_Detalhe->vErroHomologacao = Boleto->VDivergenciaHomologacao;
        if (F_Titulo_Receber_Novo) F_Titulo_Receber_Novo->InsereInconsistencia(QString::fromUtf8(e.what()), SequencialTitulo);
        Close();
        return;
    }
    // FormShow resets the chosen item but does not enable the group again; that takes poeDataBase
    // with false.
    rdgValorDocumento->setEnabled(false);
    if (ImpressaoBoletoPelaTelaTituloReceber) {
        if (F_Titulo_Receber_Novo_Detalhe)
            F_Titulo_Receber_Novo_Detalhe->vErroHomologacao = Boleto->VDivergenciaHomologacao;
        Close();
    }
}

// Registers the slip with the service, requests it, and then shows or prints it. Exceptions are
// left to visualizaOuImprime, which handles them like those of the engine.
void TF_Titulo_Receber_Novo_Detalhe_Boleto::rotaApi(bool visualizar) {
    receivables::slips::BoletoApi* api = receivables::slips::boletoApi();
    if (!api) throw std::runtime_error(receivables::slips::ApiIndisponivel().toStdString());
    // The order matters: opening Q_Obs_Banco reads bank and account from the row
    // Q_ParametrosPlugBoleto has just fetched.
    for (TQuery* q : {Q_ParametrosPlugBoleto, Q_Obs_Banco, Q_SolicitaPlugBoleto}) {
        q->Close();
        q->Open();
    }
    auto reabre = [this] {
        Q_ParametrosPlugBoleto->Close();
        Q_ParametrosPlugBoleto->SQL().setText(FSQLPlugBoleto);
        Q_ParametrosPlugBoleto->Open();
    };
    reabre();
    const QString nosso = Q_ParametrosPlugBoleto->FieldByName("NUMERO_TITULO_BANCO")->AsString().trimmed();
    // A blank number or a lone "." counts as not yet assigned. The test looks at the current row,
    // and when it holds, a number is requested for each row of the query.
    if (!Q_ParametrosPlugBoleto->IsEmpty() && (nosso.isEmpty() || nosso == ".")) {
        for (Q_ParametrosPlugBoleto->First(); !Q_ParametrosPlugBoleto->Eof(); Q_ParametrosPlugBoleto->Next())
            GeraNossoNumeroTitulo(Q_ParametrosPlugBoleto->FieldByName("SEQUENCIAL_TITULO_RECEBER")->Value());
        // The rows in memory still carry the old number; reading them again hands the service the
        // assigned one.
        reabre();
    }
    api->IncluiBoletosPlugBoleto(Q_ParametrosPlugBoleto, Q_Obs_Banco, nullptr);
    // Read again after the inclusion, so that the request carries ID_INTEGRACAO_PLUGBOLETO as it
    // stands now and not as it was before.
    Q_SolicitaPlugBoleto->Close();
    Q_SolicitaPlugBoleto->Open();
    api->BaixaBoletosPlugBoleto(Q_SolicitaPlugBoleto, "FINANCEIRO", mmJustificativa->Text(), "TITULOS_RECEBER");
    if (F_Titulo_Receber_Novo_Detalhe) F_Titulo_Receber_Novo_Detalhe->AbreBoletos();
    if (visualizar) Boleto->ImprimeBoletoGerado(SequencialTitulo, true);
    else api->ImprimeBoletosPlugBoleto(Q_SolicitaPlugBoleto, "Print", {}, nullptr);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto::B_EnviaClick(QObject*) {
    if (!B_Envia->isEnabled()) return;
    // The slip already exists, so the date and justification are not checked and just the
    // notification is generated.
    if (NovoBoletoGerado) {
        if (Boleto->GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
            MessageDlg(QString::fromUtf8("Notificação de Envio de E-mail gerado com sucesso!"), mtInformation, mbOK);
        else
            MessageDlg(QString::fromUtf8("Não foi possível gerar a notificação. Verifique se o email do destinatário "
                                         "para o tipo Financeiro está preenchido!"),
                       mtError, mbOK);
        return;
    }
    if (!edtDataBase->Date().isValid()) {
        MessageDlg(QString::fromUtf8("ATENÇÃO: É necessário informar a Data Base. Por favor verifique."), mtWarning, mbOK);
        Abort();
    }
    if (mmJustificativa->Text().size() < 10) {
        MessageDlg(QString::fromUtf8("ATENÇÃO: Ajustificativa deverá conter ao menos dez (10) caracteres. Por favor verifique."),
                   mtWarning, mbOK);
        Abort();
    }
    NovoBoletoGerado = Boleto->GerarBoleto("M", "N", rdgValorDocumento->ItemIndex(), edtDataBase->Date(),
                                           mmJustificativa->Text(), true, true, false);
    // Without a generated slip there is nothing to notify about, so the method ends here and the
    // next click tries the generation again.
    if (!NovoBoletoGerado) return;
    if (Boleto->GerarNotificacaoEnvioBoleto(SequencialTitulo, true))
        MessageDlg(QString::fromUtf8("Notificação de Envio de E-mail gerado com sucesso!"), mtInformation, mbOK);
    else
        MessageDlg(QString::fromUtf8("Falha ao gerar Notificação de Envio de E-mail."), mtError, mbOK);
}
