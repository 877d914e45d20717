// The "Boleto" tab of the receivable-title detail: the title's slips and the
// slip actions (view, send, new slip, complementary and substitute title),
// the credit-bureau slip of the "Serasa/PEFIN" tab and the cedent look-up.
// "Atualizar" also runs the new slips of the list's batch.
#include "receivables/titles/detail/titulo_receber_novo_detalhe.h"

#include "receivables/slips/boleto_titulo.h"
#include "receivables/slips/titulo_receber_novo_detalhe_boleto.h"
#include "receivables/slips/titulo_receber_novo_detalhe_boleto_complementar.h"
#include "receivables/slips_engine/edoc_impressao_boleto.h"
#include "receivables/slips_generation/armazenamento_boleto.h"
#include "receivables/titles/list/titulo_receber_novo.h"

#include "framework/data_module/data_module_library.h"
#include "framework/notify/notify.h"
#include "framework/routines/bank_slips.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QFileInfo>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// Raw statements and Database1's StartTransaction, Commit and Rollback go through the same handle,
// so the transactions opened further down cover the statements run here.
hostdb::Session& sessao() { return *DataModule_Library->Database1->Handle(); }
// Blank text counts as empty, but a zero does not: "0" gives false, which is why contaCobranca
// tests for zero on its own.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// Builds a query owned by dono and leaves it closed; the caller binds the parameters and opens it.
TQuery* consulta(QObject* dono, const char* nome, const char* sql) {
    auto* q = new TQuery(dono);
    q->setObjectName(nome);
    q->setDatabaseName("Data_Base");
    q->SQL().setText(QString::fromUtf8(sql));
    return q;
}

// Frees a form at the end of a scope, also on error.
struct Libera {
    // May be null; otherwise the guard frees the form once, when the scope ends.
    TForm* f;
    ~Libera() {
        if (f) f->Free();
    }
};

// Shared by three paths: the single new slip and the substitute title show it, while the batch
// throws it as an exception.
const QString kHistorico = QString::fromUtf8(
    "Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção Complementar!");
const QString kValorModificado = QString::fromUtf8(
    "Operação não permitida porque o valor original do título já foi modificado. Por favor utilize a opção Substituir "
    "ou Complementar!");
const QString kSemBoletoComplemento =
    QString::fromUtf8("Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!");

}  // namespace

// Creates the queries, grid and handlers that the other slip methods use without checking, so it
// has to run before any of them. TabBoleto must already have a QVBoxLayout, because the grid is
// added to it at the end.
void TF_Titulo_Receber_Novo_Detalhe::criaBoletos() {
    // The sort order matters beyond display: btnEnviaClick takes the first row as the slip to
    // send. The id breaks the tie between slips created at the same moment.
    qryTituloReceberBoleto = consulta(
        this, "qryTituloReceberBoleto",
        "SELECT /*PRG #4050*/ B.ID_TITULO_RECEBER_BOLETO, B.SEQUENCIAL_TITULO_RECEBER, B.BOLETO_IMPRESSO, B.NOME_ARQUIVO, "
        "       B.USUARIO_CRIACAO, B.DATA_CRIACAO, B.ORIGEM, B.VALOR_BOLETO, B.JUSTIFICATIVA, "
        "       CASE WHEN B.ORIGEM = 'A' THEN 'Faturamento' ELSE 'Manual' END DESCRICAO_ORIGEM "
        "  FROM KARVO_FIN.TITULO_RECEBER_BOLETO B WHERE B.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER "
        " ORDER BY B.DATA_CRIACAO DESC, B.ID_TITULO_RECEBER_BOLETO DESC");
    // The title is bound on each opening, so a reload needs only Close and Open and follows the
    // title now on the form.
    qryTituloReceberBoleto->BeforeOpen = [this](TDataSet*) {
        qryTituloReceberBoleto->ParamByName("SEQUENCIAL_TITULO_RECEBER")->setValue(valor("CHAVE"));
    };
    qryTituloReceberBoleto->AfterOpen = [](TDataSet* d) {
        if (TField* f = d->FindField("VALOR_BOLETO")) f->setDisplayFormat(",0.00");
    };
    DS_TituloReceberBoleto = new TDataSource(this);
    DS_TituloReceberBoleto->setObjectName("DS_TituloReceberBoleto");
    DS_TituloReceberBoleto->setDataSet(qryTituloReceberBoleto);
    // Returns a row when the title carries a value-changing instruction ('V', 'N', ATUALIZA_TITULO
    // = 1) and also has at least one slip. Without a slip the EXISTS fails, and a title with such
    // an instruction can still get its first slip.
    Q_InstrucaoValor = consulta(
        this, "Q_InstrucaoValor",
        "SELECT /*PRG #4050*/ I.ID_INSTRUCAO_TITULO FROM KARVO_FIN.INSTRUCAO_TITULO I, KARVO_FIN.INSTRUCAO_COBRANCA C "
        " WHERE C.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA AND I.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL "
        "   AND C.CAMPO_MODIFICACAO = 'V' AND C.TIPO_COMPLEMENTO = 'N' AND C.ATUALIZA_TITULO = 1 "
        "   AND EXISTS (SELECT 1 FROM KARVO_FIN.TITULO_RECEBER_BOLETO B WHERE B.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL)");
    // A row here means the title is itself the destination of a conversion with ORIGEM 'B';
    // verificaNovoTitulo refuses such a title.
    Q_VerficaConversao = consulta(this, "Q_VerficaConversao",
                                  "SELECT /*PRG #4050*/ SEQUENCIAL_ITEM_CONVERSAO FROM KARVO_FIN.ITEM_CONVERSAO_RECEBER "
                                  " WHERE SEQUENCIAL_TITULO_DESTINO = :SEQUENCIAL AND ORIGEM = 'B'");
    Q_RetiradaBanco = consulta(this, "Q_RetiradaBanco",
                               "SELECT KARVO_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO(:SEQUENCIAL) possui_retirada_banco "
                               "  FROM DUAL");
    // Read for two purposes: the discount flag sets an option of the new-slip dialog, and the
    // cancellation code is quoted in the refusals of the complementary and substitute actions.
    Q_ParametrosVenda = consulta(this, "Q_ParametrosVenda",
                                 "SELECT /*PRG #4050*/ DESCONTO_ABATIMENTO_BOLETO, CODIGO_INSTRUCAO_CANCELAMENTO "
                                 "  FROM KARVO_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");

    // The slip buttons over the grid of the title's slips, newest first.
    auto* v = qobject_cast<QVBoxLayout*>(TabBoleto->layout());
    grdBoleto = new TDBGrid(TabBoleto);
    grdBoleto->setObjectName("grdBoleto");
    grdBoleto->setDataSource(DS_TituloReceberBoleto);
    grdBoleto->setReadOnly(true);
    struct C {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const C& c : {C{"DATA_CRIACAO", "Data Criação", 130}, C{"USUARIO_CRIACAO", "Usuário", 100},
                       C{"DESCRICAO_ORIGEM", "Origem", 90}, C{"VALOR_BOLETO", "Valor", 90},
                       C{"NOME_ARQUIVO", "Arquivo", 180}, C{"JUSTIFICATIVA", "Justificativa", 260}}) {
        TColumn* col = grdBoleto->Columns.Add();
        col->setFieldName(c.campo);
        col->setTitleCaption(QString::fromUtf8(c.titulo));
        col->setWidth(c.largura);
    }
    v->addWidget(grdBoleto, 1);

    // The handlers test isEnabled again, because some are also called directly, as
    // btnNovoBoletoClick is from the view and send actions.
    btnVisualizaBoleto->OnClick = [this](QObject* s) { btnVisualizaBoletoClick(s); };
    btnEnvia->OnClick = [this](QObject* s) { btnEnviaClick(s); };
    btnNovoBoleto->OnClick = [this](QObject* s) { btnNovoBoletoClick(s); };
    btnComplementar->OnClick = [this](QObject* s) { btnComplementarClick(s); };
    btnSubstituirBoleto->OnClick = [this](QObject* s) { btnSubstituirBoletoClick(s); };
    btnVisualizaBoletoSerasa->OnClick = [this](QObject* s) { btnVisualizaBoletoSerasaClick(s); };
    btnCedente->OnClick = [this](QObject* s) { btnCedenteClick(s); };
    // F3 in the cedent field goes through the button, so it obeys the same enabled state as a
    // mouse click.
    edtCedente->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3 && btnCedente->isEnabled()) btnCedente->Click();
    };
}

void TF_Titulo_Receber_Novo_Detalhe::AbreBoletos() {
    // Closing first makes Open run the query again, with the current CHAVE bound by BeforeOpen.
    qryTituloReceberBoleto->Close();
    qryTituloReceberBoleto->Open();
}

// One answer for five buttons. ORIGEM 'F' enables them outright. Any other origin needs a
// collection species, and then either no outgoing invoice together with the METODO_A
// configuration, or a species of type 'CO'. For example, a title with another origin, a species
// and an invoice fails the METODO_A test and is enabled only if TIPO is 'CO'; without a species it
// is disabled with no query.
void TF_Titulo_Receber_Novo_Detalhe::HabilitaBotoesBoleto() {
    bool habilita = valor("ORIGEM").toString() == "F";
    if (!habilita && !vazio(valor("ID_ESPECIE_COBRANCA"))) {
        // The configuration is read only when no outgoing invoice is linked.
        habilita = vazio(valor("SEQUENCIAL_NOTA_SAIDA")) &&
                   RetornaConfiguracao("CALCULO_FATURAMENTO").toString().toUpper() == "METODO_A";
        // The species type is looked up last, so the database is asked only when the cheaper tests
        // have not settled the matter.
        if (!habilita)
            habilita = sessao()
                           .scalar("SELECT TIPO FROM KARVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :E",
                                   {{"E", valor("ID_ESPECIE_COBRANCA")}})
                           .toString() == "CO";
    }
    for (TSpeedButton* b : {btnVisualizaBoleto, btnEnvia, btnNovoBoleto, btnSubstituirBoleto, btnComplementar})
        b->setEnabled(habilita);
}

// Lets the title through when it has no related invoice or when the first invoice found has status
// 'A'. Otherwise it does not return: it throws in batch mode and aborts after a message in
// interactive mode, so callers need no result to test.
void TF_Titulo_Receber_Novo_Detalhe::VerificaSituacaoNota(const QVariant& titulo) {
    auto q = sessao().prepare("SELECT NF.SITUACAO, NF.NUMERO_DOCUMENTO FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER R, "
                              "       KARVO_MAT.NOTA_SAIDA NS, KARVO_NFE.NOTA_FISCAL NF "
                              " WHERE R.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA "
                              "   AND NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL AND R.SEQUENCIAL_TITULO_RECEBER = :T");
    q->bind("T", titulo);
    q->execute();
    if (!q->next() || q->value(0).toString() == "A") return;
    const QString texto = QString::fromUtf8("Só é possível visualizar o boleto se a Nota Fiscal ") + q->value(1).toString() +
                          " estiver Autorizada!";
    // The text is already built from the row, so the statement can be released before a modal
    // message keeps the user waiting.
    q.reset();
    // In the batch nobody should have to answer a message per title; the exception carries the
    // text to novoBoletoLote, which registers it against the title.
    if (ImpressaoBoletoPelaTelaTituloReceber) throw std::runtime_error(texto.toStdString());
    MessageDlg(texto + " Por favor, verifique!", mtError, mbOK);
    Abort();
}

bool TF_Titulo_Receber_Novo_Detalhe::possuiHistorico(const QVariant& titulo) {
    // Takes the title as a parameter because the batch asks about rows of the list, not the title
    // on the form. Q_Baixa stays open on the title asked about.
    Q_Baixa->Close();
    Q_Baixa->ParamByName("sequencial")->setValue(titulo);
    Q_Baixa->Open();
    return !Q_Baixa->IsEmpty();
}

bool TF_Titulo_Receber_Novo_Detalhe::valorModificado(const QVariant& titulo) {
    // Closed and reopened for each title, since the batch calls this once per row that gets this
    // far.
    Q_InstrucaoValor->Close();
    Q_InstrucaoValor->ParamByName("SEQUENCIAL")->setValue(titulo);
    Q_InstrucaoValor->Open();
    return !Q_InstrucaoValor->IsEmpty();
}

void TF_Titulo_Receber_Novo_Detalhe::abreParametrosVenda() {
    // Must run before any field of Q_ParametrosVenda is read. btnNovoBoletoClick calls it
    // directly, and the other two actions get it through retiradaBanco.
    Q_ParametrosVenda->Close();
    Q_ParametrosVenda->ParamByName("EMPRESA")->setValue(valor("CODIGO_EMPRESA"));
    Q_ParametrosVenda->Open();
}

// The correspondent account wins when it is filled and not zero; otherwise the current account is
// used. With correspondent 22 and current 15 the result is 22; with correspondent 0 or null it is
// 15. If both are empty the result is 0.
double TF_Titulo_Receber_Novo_Detalhe::contaCobranca() const {
    const QVariant correspondente = valor("SEQ_CONTA_CORRESPONDENTE");
    return !vazio(correspondente) && correspondente.toDouble() != 0 ? correspondente.toDouble()
                                                                    : valor("SEQUENCIAL_CONTA_CORRENTE").toDouble();
}

// ---- Visualiza

void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoClick(QObject*) {
    if (!btnVisualizaBoleto->isEnabled()) return;
    // Forces interactive mode: with the flag left on, the invoice check would throw instead of
    // showing its message, and btnNovoBoletoClick would start the batch.
    ImpressaoBoletoPelaTelaTituloReceber = false;
    // With no slip there is nothing to print. Even after the user agrees to generate one the
    // method returns, so viewing it takes another click.
    if (qryTituloReceberBoleto->IsEmpty()) {
        if (MessageDlg(QString::fromUtf8("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?"), mtWarning, mbYesNo) == mrYes)
            btnNovoBoletoClick(btnNovoBoleto);
        return;
    }
    VerificaSituacaoNota(valor("CHAVE"));
    auto* motor = new TF_eDocImpressaoBoleto(this);
    // The engine is freed on every way out, including an exception raised while printing.
    Libera libera{motor};
    motor->ImpressaoBoletoPelaTelaTituloReceber = ImpressaoBoletoPelaTelaTituloReceber;
    motor->Empresa = valor("CODIGO_EMPRESA").toDouble();
    motor->ImprimeBoletoGerado(valor("CHAVE").toDouble(), true);
}

// ---- Atualizar

void TF_Titulo_Receber_Novo_Detalhe::btnNovoBoletoClick(QObject*) {
    // Batch mode passes even with the button disabled, because the button reflects the title on
    // the form while the batch works on the rows of the list.
    if (!btnNovoBoleto->isEnabled() && !ImpressaoBoletoPelaTelaTituloReceber) return;
    // Pending edits go through Grava first, since the checks below query the database and not just
    // the form. The table then returns to editing so the user can carry on. This happens before
    // the batch as well.
    if (MainTable && (MainTable->State() == dsEdit || MainTable->State() == dsInsert)) {
        Grava();
        MainTable->Edit();
    }
    if (ImpressaoBoletoPelaTelaTituloReceber) {
        novoBoletoLote();
        return;
    }
    hostdb::Session& s = sessao();
    const QVariant titulo = valor("CHAVE");
    // A species with a filled ID_CONVENIO_PLUGBOLETO cannot have its slip renewed here; the user
    // is sent to the substitute or complementary action and Abort ends the click.
    if (!s.scalar("SELECT ID_CONVENIO_PLUGBOLETO FROM KARVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :E",
                  {{"E", valor("ID_ESPECIE_COBRANCA")}})
             .isNull()) {
        MessageDlg(QString::fromUtf8("Atenção! Não é permitido atualizar boletos para Espécie de Cobrança que utiliza "
                                     "PlugBoleto! Utilize as opções substituir ou complementar"),
                   mtWarning, mbOK);
        Abort();
    }
    VerificaSituacaoNota(titulo);
    // Receipt history is tested before a changed value because the advice differs: with history
    // only the complementary action is suggested, with a changed value either one.
    if (possuiHistorico(titulo)) {
        MessageDlg(kHistorico, mtInformation, mbOK);
        return;
    }
    if (valorModificado(titulo)) {
        MessageDlg(kValorModificado, mtInformation, mbOK);
        return;
    }
    // A refusal simply ends the action. The batch passes false as the second argument and
    // registers its own text for the title.
    if (!BoletoHomologado(valor("NUMERO_CONTA").toString(), true, contaCobranca(), valor("ID_ESPECIE_COBRANCA").toDouble()))
        return;
    // Needed before the dialog is set up, as DESCONTO_ABATIMENTO_BOLETO = 1 turns on its
    // document-value option.
    abreParametrosVenda();
    auto* dialogo = TForm::Create<TF_Titulo_Receber_Novo_Detalhe_Boleto>(this);
    Libera libera{dialogo};
    dialogo->setSequencialTitulo(titulo.toDouble());
    dialogo->habilitaOpcaoValorDocumento(Q_ParametrosVenda->FieldByName("DESCONTO_ABATIMENTO_BOLETO")->AsInteger() == 1);
    dialogo->ShowModal();
    // The grid is reloaded only if the dialog reports a new slip; closing it without generating
    // leaves the current rows in place.
    if (dialogo->getNovoBoletoGerado()) AbreBoletos();
}

// The batch: a new slip for every checked title of the list without one.
void TF_Titulo_Receber_Novo_Detalhe::novoBoletoLote() {
    // Walks the list's own query and uses one dialog for all titles. Most refusals are registered
    // against the title and the walk goes on, so one unsuitable title does not hold up the others.
    TF_Titulo_Receber_Novo* lista = Lista;
    if (!lista) return;
    TQuery* q = lista->Q_Titulo_Receber;
    hostdb::Session& s = sessao();
    q->DisableControls();
    auto* dialogo = TForm::Create<TF_Titulo_Receber_Novo_Detalhe_Boleto>(this);
    // Runs when the loop ends or an exception leaves it: the dialog is freed first, then the
    // list's controls are switched back on.
    struct Fim {
        TQuery* q;
        TF_Titulo_Receber_Novo_Detalhe_Boleto* d;
        ~Fim() {
            if (d) d->Free();
            q->EnableControls();
        }
    } fim{q, dialogo};
    // Registers against the current row, so it must be called before q moves to the next one.
    auto registra = [&](const QString& texto) { lista->InsereInconsistencia(texto, q->FieldByName("CHAVE")->Value()); };
    for (q->First(); !q->Eof(); q->Next()) {
        // Skipped rows are left before the DELETE below, so any inconsistencies registered for
        // them earlier stay.
        if (q->FieldByName("check")->AsInteger() != 1 || q->FieldByName("QTDE_BOLETOS")->AsInteger() != 0) continue;
        const QVariant titulo = q->FieldByName("CHAVE")->Value();
        // Clears what earlier runs registered, so that the title ends up with only the reasons
        // found in this one.
        s.execute("DELETE FROM KARVO_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = :T", {{"T", titulo}});
        if (q->FieldByName("TIPO_COBRANCA")->AsString() != "CO") {
            registra(QString::fromUtf8("Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!"));
            continue;
        }
        if (!q->FieldByName("DATA_BAIXA")->IsNull()) {
            registra(QString::fromUtf8("Não é permitido gerar boleto de títulos liquidados!"));
            continue;
        }
        bool imprime = true;
        // A failed invoice check does not end the row: the reason is registered and the account
        // test still runs, so one title can collect both reasons in a single pass.
        try {
            VerificaSituacaoNota(titulo);
        } catch (const std::exception& e) {
            registra(QString::fromUtf8(e.what()));
            imprime = false;
        }
        // Unlike the refusals above, these two exceptions leave the loop and end the batch, with
        // Fim still cleaning up.
        if (possuiHistorico(titulo)) throw std::runtime_error(kHistorico.toStdString());
        if (valorModificado(titulo)) throw std::runtime_error(kValorModificado.toStdString());
        // An account of zero or less counts as not informed, and this is registered even when the
        // invoice check has already failed.
        if (q->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsFloat() <= 0) {
            vErroHomologacao = false;
            registra(QString::fromUtf8("Não foi informado a Conta Corrente no Título a Receber!"));
            imprime = false;
        } else if (imprime) {
            // The same choice as contaCobranca, read from the list's row because the form's fields
            // belong to another title.
            const double correspondente = q->FieldByName("SEQ_CONTA_CORRESPONDENTE")->AsFloat();
            const double conta = correspondente != 0 ? correspondente : q->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsFloat();
            if (!BoletoHomologado(q->FieldByName("NUMERO_CONTA")->AsString(), false, conta,
                                  q->FieldByName("ID_ESPECIE_COBRANCA")->AsFloat())) {
                vErroHomologacao = true;
                imprime = false;
                registra(receivables::slips::TextoContaNaoHomologada(q->FieldByName("NUMERO_CONTA")->AsString(),
                                                                     q->FieldByName("ID_ESPECIE_COBRANCA")->Value()));
            }
        }
        if (!imprime) continue;
        // An error here costs only this title: its text is registered and the loop goes on. An
        // EAbort is passed over without registering anything.
        try {
            dialogo->ImpressaoBoletoPelaTelaTituloReceber = true;
            dialogo->setSequencialTitulo(titulo.toDouble());
            // The user answers the dialog once. If three titles qualify and the flag starts false,
            // the first opens the dialog, while the second and third are filled from the values
            // kept in lista and run by clicking the buttons in code.
            if (vMostrouTelaImpressaoBoleto) {
                dialogo->preenche(lista->ImpressaoBoletoDataBase, lista->ImpressaoBoletoJustificativa,
                                  lista->ImpressaoBoletoValorDocumento);
                // Any value other than "V" prints.
                if (lista->ImprimeVisualiza != "V") dialogo->B_Imprime->Click();
                else dialogo->B_Visualiza->Click();
                dialogo->B_Sair->Click();
            } else {
                // Set before the dialog opens, so even if the dialog fails or is aborted the next
                // title uses the stored answers instead of asking again.
                vMostrouTelaImpressaoBoleto = true;
                dialogo->HabilitaDesabilitaComponentes(lista->BoletosNovos > 0);
                dialogo->ShowModal();
            }
        } catch (const EAbort&) {
        } catch (const std::exception& e) {
            // The dialog stays for the remaining titles.
            registra(QString::fromUtf8(e.what()));
        }
    }
}

// ---- Envia

void TF_Titulo_Receber_Novo_Detalhe::btnEnviaClick(QObject*) {
    if (!btnEnvia->isEnabled()) return;
    if (qryTituloReceberBoleto->IsEmpty()) {
        if (MessageDlg(QString::fromUtf8("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?"), mtWarning, mbYesNo) == mrYes)
            btnNovoBoletoClick(btnNovoBoleto);
        return;
    }
    if (MessageDlg(QString::fromUtf8("Deseja Gerar Notificação para o Título Selecionado?"), mtConfirmation, mbYesNo) != mrYes)
        return;
    // The query sorts newest first, so this picks the latest slip whatever row the user has
    // selected in the grid.
    qryTituloReceberBoleto->First();
    const QString nome = qryTituloReceberBoleto->FieldByName("NOME_ARQUIVO")->AsString().trimmed();
    // The slip is stored in the database; it is written to a file here because the attachment
    // below needs a path, a name and a size.
    const QString caminho = receivables::slips::EscreveArquivoBoleto(
        nome, qryTituloReceberBoleto->FieldByName("BOLETO_IMPRESSO")->Value().toByteArray());
    auto* notify = TForm::Create<TF_Notify>(this);
    Libera libera{notify};
    TEntidade entidade;
    entidade.idEntidade = valor("ID_ENTIDADE");
    // The list holds the address of entidade, so entidade must stay in scope for as long as the
    // list is used.
    TListaEntidades entidades{{valor("ID_ENTIDADE").toString(), &entidade}};
    // A missing table or field gives an empty string instead of an error, so the tag comes out
    // blank and the message can still be prepared.
    auto texto = [this](const char* campo) {
        TField* f = MainTable ? MainTable->FindField(campo) : nullptr;
        return f ? f->AsString() : QString();
    };
    for (auto [tag, campo] : {std::pair{"<EMPRESA_CNPJ>", "EMPRESA_CNPJ"},
                              std::pair{"<EMPRESA_RAZAO_SOCIAL>", "EMPRESA_RAZAO_SOCIAL"},
                              std::pair{"<EMPRESA_ENDERECO>", "EMPRESA_ENDERECO"}, std::pair{"<EMPRESA_CEP>", "EMPRESA_CEP"},
                              std::pair{"<EMPRESA_UF>", "EMPRESA_UF"}, std::pair{"<EMPRESA_CIDADE>", "EMPRESA_CIDADE"}})
        entidade.adicionarTag(QString::fromLatin1(tag), texto(campo));
    entidade.adicionarTag(QStringLiteral("<LISTA_ANEXO>"), QFileInfo(caminho).fileName());
    entidade.adicionarTag(QStringLiteral("<CLIENTE_CNPJ>"), texto("CLIENTE_CNPJ"));
    entidade.adicionarTag(QStringLiteral("<CLIENTE_RAZAO_SOCIAL>"), texto("RAZAO_SOCIAL_CLIENTE"));
    entidade.adicionarTag(QStringLiteral("<RAZAO_SOCIAL_REPRESENTANTE>"), texto("RAZAO_SOCIAL_REPRESENTANTE"));
    entidade.adicionarTag(QStringLiteral("<TITULO_NUMERO_NOTA>"), texto("NOTA_SAIDA"));
    // An empty due date becomes an invalid date, which formats as empty text.
    entidade.adicionarTag(QStringLiteral("<TITULO_DATA_VENCIMENTO>"),
                          valor("DATA_VENCIMENTO").toDateTime().date().toString("dd/MM/yyyy"));
    // Tags this action has no data for are still added, with empty text.
    for (const char* tag : {"<CLIENTE_LISTA_ATRASADOS>", "<CLIENTE_TOTAL_ATRASADOS>", "<CLIENTE_LISTA_VENCER>",
                            "<CLIENTE_TOTAL_VENCER>", "<CLIENTE_LISTA_ABERTOS>", "<CLIENTE_TOTAL_ABERTOS>",
                            "<CLIENTE_LIMITE_CREDITO>", "<CLIENTE_SALDO_LIMITE_CREDITO>", "<DATA_REMESSA>",
                            "<CONTA_REMESSA>", "<AGENCIA_REMESSA>", "<CLIENTE_TITULOS_VENCIMENTO_DIA>"})
        entidade.adicionarTag(QString::fromLatin1(tag), QString());
    notify->gerenciarNotificacoes(1, "KARVO_VEN.ENTIDADE", &entidades, valor("CODIGO_EMPRESA").toDouble(), true);
    TAnexo anexo;
    anexo.nomeArquivo = QFileInfo(caminho).fileName();
    anexo.caminhoArquivo = caminho;
    // The size is taken from the file on disk, so the slip must have been written by this point.
    anexo.tamanhoArquivo = notify->getTamanhoArquivoFormatado(caminho);
    anexo.idEntidade = 0;
    notify->adicionarAnexo(anexo, 0);
    Q_Parametro->Close();
    Q_Parametro->ParamByName("EMPRESA")->setValue(valor("CODIGO_EMPRESA"));
    Q_Parametro->Open();
    // With the parameter at 1, subject and body come from the configured text, limited to
    // notification process 1. The user can still change both, as the dialog opens afterwards.
    if (Q_Parametro->FieldByName("ENVIAR_EMAIL_BOLETO")->AsInteger() == 1) {
        const QVariant id = Q_Parametro->FieldByName("ID_AUTO_TEXTO")->Value();
        notify->edtAssunto->setText(
            BuscaCampo("KARVO.AUTO_TEXTO", "assunto", "id_auto_texto", "id_processo_notificacao = 1", id).toString());
        notify->mmoMensagem->appendPlainText(
            BuscaCampo("KARVO.AUTO_TEXTO", "mensagem", "id_auto_texto", "id_processo_notificacao = 1", id).toString());
    }
    notify->ShowModal();
}

// ---- Complementar and Substituir

void TF_Titulo_Receber_Novo_Detalhe::abreComplementar(const QString& origem) {
    auto* f = TForm::Create<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(this);
    Libera libera{f};
    // Tells the shared dialog which action opened it, "C" for complementary or "S" for substitute,
    // and must be set before ShowModal.
    f->v_origem_processo = origem;
    if (origem == "S") f->setCaption(QString::fromUtf8("Título a Receber Detalhe - Boleto Substituto"));
    f->ShowModal();
}

void TF_Titulo_Receber_Novo_Detalhe::aposComplementar() {
    if (!MainTable) return;
    // poe changes a field, so the table has to be in edit or insert state first.
    if (MainTable->State() != dsEdit && MainTable->State() != dsInsert) MainTable->Edit();
    // The open value is computed again by the database package, because the dialog may have
    // changed what is owed; FormShow then refreshes the rest of the form.
    poe("VALOR_ABERTO", sessao().scalar("SELECT KARVO_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(SEQUENCIAL_TITULO_RECEBER) "
                                        "  FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                                        {{"T", valor("CHAVE")}}));
    FormShow(this);
}

// The checks both new-title actions share; the title, or Null when refused.
QVariant TF_Titulo_Receber_Novo_Detalhe::verificaNovoTitulo(const char* tipo) {
    // Refuses in two ways: a title without slips gives a null result, which callers test for,
    // while an unauthorised invoice or a converted title ends the click through Abort and never
    // returns.
    if (qryTituloReceberBoleto->IsEmpty()) {
        MessageDlg(kSemBoletoComplemento, mtInformation, mbOK);
        return {};
    }
    const QVariant titulo = valor("CHAVE");
    VerificaSituacaoNota(titulo);
    // Stops chains: a title that came out of a substitute or complementary slip cannot be the
    // source of another one.
    Q_VerficaConversao->Close();
    Q_VerficaConversao->ParamByName("SEQUENCIAL")->setValue(titulo);
    Q_VerficaConversao->Open();
    if (!Q_VerficaConversao->IsEmpty()) {
        MessageDlg(QString::fromUtf8("Não é permitido gerar um Boleto %1 de um Título que foi originado de um "
                                     "Boleto Substituto ou Complementar! ")
                       .arg(QLatin1String(tipo)),
                   mtError, mbOK);
        Abort();
    }
    return titulo;
}

// POSSUI_RETIRADA_BANCO of the title, with its updated value.
int TF_Titulo_Receber_Novo_Detalhe::retiradaBanco(const QVariant& titulo, double& atualizado) {
    // Opened here so that the callers can quote CODIGO_INSTRUCAO_CANCELAMENTO in their refusals
    // without opening the query themselves.
    abreParametrosVenda();
    Q_RetiradaBanco->Close();
    Q_RetiradaBanco->ParamByName("SEQUENCIAL")->setValue(titulo);
    Q_RetiradaBanco->Open();
    // A null from the package becomes 0, which the callers treat like a title with nothing left to
    // collect.
    atualizado =
        sessao().scalar("SELECT KARVO_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(:T) FROM DUAL", {{"T", titulo}}).toDouble();
    return int(Q_RetiradaBanco->FieldByName("possui_retirada_banco")->AsInteger());
}

void TF_Titulo_Receber_Novo_Detalhe::btnComplementarClick(QObject*) {
    if (!btnComplementar->isEnabled()) return;
    const QVariant titulo = verificaNovoTitulo("Complementar");
    if (titulo.isNull()) return;
    // The mirror image of btnSubstituirBoletoClick: receipts are required here and forbidden
    // there, so a title that passes the shared checks qualifies for one of the two actions at
    // most.
    if (!possuiHistorico(titulo)) {
        MessageDlg(QString::fromUtf8("Operação não permitida porque o título não possui histórico de recebimento! Por "
                                     "favor utilize a opção Substituir!"),
                   mtInformation, mbOK);
        return;
    }
    double atualizado = 0;
    // Both conditions are needed: the withdrawal from the bank and a remaining value. A result of
    // 1 with value 0 falls through to the message, which therefore names both possible causes.
    if (retiradaBanco(titulo, atualizado) == 1 && atualizado > 0) {
        abreComplementar("C");
        aposComplementar();
        return;
    }
    MessageDlg(QString::fromUtf8("Operação não permitida! O título não possui a instrução (") +
                   Q_ParametrosVenda->FieldByName("CODIGO_INSTRUCAO_CANCELAMENTO")->AsString() +
                   QString::fromUtf8(") de retirada do banco, ou já está baixado. Por favor verifique!"),
               mtInformation, mbOK);
}

void TF_Titulo_Receber_Novo_Detalhe::btnSubstituirBoletoClick(QObject*) {
    if (!btnSubstituirBoleto->isEnabled()) return;
    const QVariant titulo = verificaNovoTitulo("Substituto");
    if (titulo.isNull()) return;
    if (possuiHistorico(titulo)) {
        MessageDlg(kHistorico, mtInformation, mbOK);
        return;
    }
    double atualizado = 0;
    const int retirada = retiradaBanco(titulo, atualizado);
    if (retirada == 1 && atualizado > 0) {
        // The form is refreshed even when the dialog fails, since the title may have changed
        // before the error; the error then continues to the caller.
        try {
            abreComplementar("S");
        } catch (...) {
            aposComplementar();
            throw;
        }
        aposComplementar();
        return;
    }
    // Separates the causes that the complementary action reports together. A withdrawal of 1 with
    // value 0 means the title is already settled; a withdrawal of 0 goes on to the message about
    // the missing instruction.
    if (retirada != 0) {
        if (atualizado == 0)
            MessageDlg(QString::fromUtf8("Operação não permitida porque o título já foi baixado. Por favor verifique!"),
                       mtInformation, mbOK);
        return;
    }
    MessageDlg(QString::fromUtf8("Operação não permitida! O título não possui a instrução (") +
                   Q_ParametrosVenda->FieldByName("CODIGO_INSTRUCAO_CANCELAMENTO")->AsString() +
                   QString::fromUtf8(") de retirada do banco. Por favor verifique!"),
               mtInformation, mbOK);
}

// ---- Serasa/PEFIN

void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoSerasaClick(QObject*) {
    if (!btnVisualizaBoletoSerasa->isEnabled() || !Q_BoletoSerasa->Active() || Q_BoletoSerasa->IsEmpty()) return;
    // Either field being filled is enough for the remittance to count as closed; only when both
    // are null is the slip refused.
    if (Q_BoletoSerasa->FieldByName("DATA_FECHAMENTO")->IsNull() &&
        Q_BoletoSerasa->FieldByName("USUARIO_FECHAMENTO")->IsNull()) {
        MessageDlg(QString::fromUtf8("Atenção! Não é possivel visualizar o boleto pois a remessa ") +
                       Q_BoletoSerasa->FieldByName("NUMERO_REMESSA")->AsString() +
                       QString::fromUtf8(" ainda não foi fechada. Por favor, verifique!"),
                   mtError, mbOK);
        Abort();
    }
    // Both values are taken now because AbreSerasa reopens the query further down, after which the
    // current row need not be this one.
    const QVariant item = Q_BoletoSerasa->FieldByName("ID_SERASA_PEFIN_ITEM")->Value();
    const QVariant dataBase = Q_BoletoSerasa->FieldByName("DATA_BASE")->Value();
    TDatabase* db = DataModule_Library->Database1;
    hostdb::Session& s = sessao();
    if (!db->InTransaction()) db->StartTransaction();
    // The stored function commits its temporary title at once.
    try {
        // The COMMIT inside the block makes the temporary title permanent and also ends any work
        // pending in the session. A later rollback cannot remove the title, so it has to be
        // deleted explicitly on success and on failure.
        s.execute("BEGIN :v_titulo := KARVO_FIN.PKG_SERASA_PEFIN_ITEM.GERA_BOLETO_PEFIN(:p_id_serasa_pefin_item); COMMIT; END;",
                  {{"v_titulo", QVariant()}, {"p_id_serasa_pefin_item", item}});
    } catch (...) {
        if (db->InTransaction()) db->Rollback();
        throw;
    }
    // The order matters: the DELETE finds the title through SEQUENCIAL_TITULO_GERADO, which the
    // UPDATE then clears. Running it again does no harm, since the subquery then gives null and
    // matches no title.
    auto removeTemporario = [&] {
        s.execute("DELETE FROM KARVO_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = "
                  "(SELECT SEQUENCIAL_TITULO_GERADO FROM KARVO_FIN.SERASA_PEFIN_ITEM WHERE ID_SERASA_PEFIN_ITEM = :I)",
                  {{"I", item}});
        s.execute("UPDATE KARVO_FIN.SERASA_PEFIN_ITEM SET SEQUENCIAL_TITULO_GERADO = NULL WHERE ID_SERASA_PEFIN_ITEM = :I",
                  {{"I", item}});
    };
    try {
        if (!db->InTransaction()) db->StartTransaction();
        // The number is read back from the item rather than taken from the block's output
        // variable.
        const QVariant gerado = s.scalar("SELECT SEQUENCIAL_TITULO_GERADO FROM KARVO_FIN.SERASA_PEFIN_ITEM "
                                         " WHERE ID_SERASA_PEFIN_ITEM = :I",
                                         {{"I", item}});
        AbreSerasa();
        // List 10 is emptied first so that it holds only the title just generated.
        LimpaClausulaIn(10);
        InsereClausulaIn(10, gerado.toDouble());
        auto* motor = new TF_eDocImpressaoBoleto(this);
        {
            // This inner scope frees the engine before the temporary title is deleted.
            Libera libera{motor};
            motor->ImpressaoBoletoPelaTelaTituloReceber = ImpressaoBoletoPelaTelaTituloReceber;
            motor->ID_SERASA_PEFIN_ITEM = item.toDouble();
            motor->Imprimir = 0;
            motor->Empresa = valor("CODIGO_EMPRESA").toDouble();
            motor->GerarBoleto("M", "N", 0, dataBase.toDateTime().date(), {}, true, true, false);
        }
        if (!db->InTransaction()) db->StartTransaction();
        removeTemporario();
        // Cached changes are applied inside the transaction, so they are committed or rolled back
        // together with the removal of the temporary title.
        if (Q_BoletoSerasa->UpdatesPending()) Q_BoletoSerasa->ApplyUpdates();
        db->Commit();
    } catch (...) {
        // Whatever was in progress is undone first; the removal then gets a transaction of its
        // own, because the title was committed before the failure.
        if (db->InTransaction()) db->Rollback();
        // No title left open that nobody owes.
        try {
            db->StartTransaction();
            removeTemporario();
            db->Commit();
        } catch (const std::exception&) {
            // An error during the removal is dropped on purpose of keeping the first one, which is
            // what the user needs to see.
            if (db->InTransaction()) db->Rollback();
        }
        // Discards the cached changes and reloads the tab; a failure here is ignored too, so that
        // the rethrow below still reports the original error.
        try {
            if (Q_BoletoSerasa->Active()) Q_BoletoSerasa->CancelUpdates();
            AbreSerasa();
        } catch (const std::exception&) {
        }
        throw;
    }
    // The cache is cleared only after the database commit has succeeded; until then the changes
    // could still be cancelled.
    if (Q_BoletoSerasa->UpdatesPending()) Q_BoletoSerasa->CommitUpdates();
    AbreSerasa();
}

// ---- Cedente

void TF_Titulo_Receber_Novo_Detalhe::btnCedenteClick(QObject*) {
    // The chosen code is written to MainTable, so the search opens only while the title is being
    // edited.
    if (!btnCedente->isEnabled() || !editando()) return;
    if (edtCedente->isVisible()) edtCedente->setFocus();
    // The name is compared in upper case on both sides, so the search ignores case. The value
    // returned goes into CODIGO_CEDENTE, so the column order and ResultField have to be changed
    // together.
    F_PesquisaGlobal->Query->SQL().setText(QString::fromUtf8(
        "SELECT /*PRG #4050*/ C.RAZAO_SOCIAL \"Razão Social\", C.CODIGO_CLIENTE \"Código\", C.CGC \"CGC\" "
        "  FROM KARVO_FIN.CLIENTE C JOIN KARVO_VEN.V_ENTIDADE V ON V.ID_ENTIDADE = C.ID_ENTIDADE "
        " WHERE UPPER(C.RAZAO_SOCIAL) LIKE UPPER(:WordSearch) ORDER BY C.RAZAO_SOCIAL"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    // A null means nothing was chosen. The edit state is tested again because it may have changed
    // while the search was open.
    if (v.isNull() || !editando()) return;
    MainTable->FieldByName("CODIGO_CEDENTE")->setValue(v);
    // Runs the field's exit handling, as if the user had typed the code and left the field.
    edtCedenteExit(edtCedente);
}
