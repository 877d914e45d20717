/*
 * Shows a modal screen that previews or prints the documents belonging to a selection of CT-e. The
 * selection is stored under key 16 before the form exists; on showing, one query lists the
 * available documents and its rows decide which check boxes can be used. A click walks the same
 * rows and handles each as a report or as a text-editor document, with the queries of its model
 * created and released around it. Freight letters and trip fuellings are passed to callbacks of
 * the opening console, which must be set before the form is shown.
 */
#include "edoc/prints/cte_documents/impressao_documentos_cte.h"

#include "edoc/prints/models/mensagens_modelo.h"

#include "framework/forms/base_layout.h"
#include "framework/reports/preview.h"
#include "framework/routines/clausula_in.h"
#include "framework/routines/files.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <report/current_printer.h>
#include <report/devices.h>
#include <ui/controls.h>
#include <ui/lang.h>
#include <ui/screens.h>
#include <ui/services.h>

#include <QVBoxLayout>

// The screen now open, or null. ImprimeDocumentosCTe sets it, and both its guard and the
// destructor clear it.
TF_eDocImpressaoDocumentos* F_eDocImpressaoDocumentos = nullptr;

namespace {

using namespace modelos;

// The documents of the CT-e under key 16, one row a document, by CT-e and
// kind: "CO" the contract of a subcontracted trip, "DE" the payer's
// declarations, "CA" the freight letters, "AB" the trip's fuellings. A model
// is offered only to a user of a document group of its folder.
const char* const kDocumentos = R"(SELECT /*PRG #7730*/ D.* FROM (
SELECT M.ID_MODELO_DOCUMENTO, 'CO' TIPO, M.NOME_ARQUIVO || '-' || C.ID_CTE NOME_ARQUIVO, M.MODELO,
       M.TIPO TIPO_DOCUMENTO, C.ID_CTE, C.SITUACAO, C.FORMA_EMISSAO, C.NUMERO_DOCUMENTO
  FROM KARVO_FIS.CTE C, KARVO_FIS.CTE_VIAGEM_PEDIDO VP, KARVO_FIS.CTE_VIAGEM V, KARVO_VEN.PARAMETROS P,
       KARVO.MODELO_DOCUMENTO M
 WHERE C.ID_CTE IN (SELECT CI.NUMERO FROM KARVO.CLAUSULA_IN CI WHERE CI.CHAVE = 16)
   AND VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO
   AND V.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM
   AND NVL(V.SUBCONTRATACAO, 0) = 1
   AND C.TIPO_CTE IN (0, 3)
   AND P.CODIGO_EMPRESA = C.CODIGO_EMPRESA
   AND M.ID_MODELO_DOCUMENTO = P.ID_MODELO_DOCUMENTO_CONTRATO
   AND EXISTS (SELECT 1 FROM KARVO.GRUPO_DOCUMENTO_PASTA PASTA, KARVO.GRUPO_DOCUMENTO_USUARIO GRUPO
                WHERE PASTA.ID_GRUPO_DOCUMENTO_PASTA = M.ID_GRUPO_DOCUMENTO_PASTA
                  AND GRUPO.ID_GRUPO_DOCUMENTO = PASTA.ID_GRUPO_DOCUMENTO
                  AND TRIM(GRUPO.USUARIO) = TRIM(USER))
   AND NOT EXISTS (SELECT 1 FROM KARVO_VEN.ENTIDADE E, KARVO_VEN.TRANSPORTADORA T, KARVO_FIS.EMPRESA EMP
                    WHERE T.ID_ENTIDADE = E.ID_ENTIDADE AND E.CODIGO_ENTIDADE = C.SUBCONTRATADO_ID_ENTIDADE
                      AND E.CPF_CNPJ = EMP.CGC)
UNION ALL
SELECT M.ID_MODELO_DOCUMENTO, 'DE' TIPO, M.NOME_ARQUIVO || '-' || C.ID_CTE NOME_ARQUIVO, M.MODELO,
       M.TIPO TIPO_DOCUMENTO, C.ID_CTE, C.SITUACAO, C.FORMA_EMISSAO, C.NUMERO_DOCUMENTO
  FROM KARVO_FIS.CTE C, KARVO_VEN.DOCUMENTOS_TRANSPORTADORA DT, KARVO.MODELO_DOCUMENTO M
 WHERE C.ID_CTE IN (SELECT CI.NUMERO FROM KARVO.CLAUSULA_IN CI WHERE CI.CHAVE = 16)
   AND NOT EXISTS (SELECT 1 FROM KARVO_FIS.CTE CTE_S WHERE CTE_S.ID_CTE_SUBSTITUIDO = C.ID_CTE)
   AND C.TIPO_CTE IN (0, 3)
   AND DT.CODIGO_EMPRESA = C.CODIGO_EMPRESA
   AND DT.ID_ENTIDADE = DECODE(C.TOMADOR_PAPEL, 0, C.REMETENTE_ID_ENTIDADE, 1, C.EXPEDIDOR_ID_ENTIDADE,
                               2, C.RECEBEDOR_ID_ENTIDADE, 3, C.DESTINATARIO_ID_ENTIDADE, 4, C.TOMADOR_ID_ENTIDADE)
   AND M.ID_MODELO_DOCUMENTO = DT.ID_MODELO_DOCUMENTO
   AND EXISTS (SELECT 1 FROM KARVO.GRUPO_DOCUMENTO_PASTA PASTA, KARVO.GRUPO_DOCUMENTO_USUARIO GRUPO
                WHERE PASTA.ID_GRUPO_DOCUMENTO_PASTA = M.ID_GRUPO_DOCUMENTO_PASTA
                  AND GRUPO.ID_GRUPO_DOCUMENTO = PASTA.ID_GRUPO_DOCUMENTO
                  AND TRIM(GRUPO.USUARIO) = TRIM(USER))
UNION ALL
SELECT 0 ID_MODELO_DOCUMENTO, 'CA' TIPO, NULL NOME_ARQUIVO, NULL MODELO, NULL TIPO_DOCUMENTO,
       C.ID_CTE, C.SITUACAO, C.FORMA_EMISSAO, C.NUMERO_DOCUMENTO
  FROM KARVO_FIS.CTE C, KARVO_FIS.CTE_CARTA_FRETE CF
 WHERE C.ID_CTE IN (SELECT CI.NUMERO FROM KARVO.CLAUSULA_IN CI WHERE CI.CHAVE = 16)
   AND CF.ID_CTE = C.ID_CTE
   AND C.TIPO_CTE IN (0, 3)
   AND NOT EXISTS (SELECT 1 FROM KARVO_VEN.ENTIDADE E, KARVO_VEN.TRANSPORTADORA T, KARVO_FIS.EMPRESA EMP
                    WHERE T.ID_ENTIDADE = E.ID_ENTIDADE AND E.CODIGO_ENTIDADE = C.SUBCONTRATADO_ID_ENTIDADE
                      AND E.CPF_CNPJ = EMP.CGC)
UNION ALL
SELECT 0 ID_MODELO_DOCUMENTO, 'AB' TIPO, NULL NOME_ARQUIVO, NULL MODELO, NULL TIPO_DOCUMENTO,
       C.ID_CTE, C.SITUACAO, C.FORMA_EMISSAO, C.NUMERO_DOCUMENTO
  FROM KARVO_FIS.CTE C, KARVO_FIS.CTE_VIAGEM_PEDIDO VP, KARVO_FIS.CTE_VIAGEM_ABASTECIMENTO A
 WHERE C.ID_CTE IN (SELECT CI.NUMERO FROM KARVO.CLAUSULA_IN CI WHERE CI.CHAVE = 16)
   AND VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO
   AND A.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM
) D
ORDER BY D.ID_CTE, D.TIPO)";

void caixa(const QString& texto, const QString& titulo, int icone) { Application.MessageBox(texto, titulo, MB_OK | icone); }

// The object name matters: the constructor gives the translator the same names to attach the
// captions.
TCheckBox* caixaMarcacao(QWidget* pai, const char* nome, const QString& texto) {
    auto* c = new TCheckBox(pai, texto);
    c->setObjectName(QLatin1String(nome));
    return c;
}

}  // namespace

TF_eDocImpressaoDocumentos::TF_eDocImpressaoDocumentos(QWidget* owner) : TF_Print_Form5(owner) {
    setObjectName("F_eDocImpressaoDocumentos");
    setCaption(QStringLiteral("Impressão de Documentos"));
    B_Exportar->hide();
    B_Envia->hide();
    auto* corpo = new TPanel(this);
    corpo->setObjectName("Panel_Documentos");
    corpo->setBevelOuter(bvNone);
    auto* coluna = new QVBoxLayout(corpo);
    coluna->setContentsMargins(12, 10, 12, 10);
    chkContrato = caixaMarcacao(corpo, "chkContrato", QStringLiteral("Contrato Prestação Serviço"));
    chkDeclaracao = caixaMarcacao(corpo, "chkDeclaracao", QStringLiteral("Declaração"));
    chkCartaFrete = caixaMarcacao(corpo, "chkCartaFrete", QStringLiteral("Carta Frete"));
    chkAbastecimento = caixaMarcacao(corpo, "chkAbastecimento", QStringLiteral("Abastecimento Viagem"));
    for (TCheckBox* c : {chkContrato, chkDeclaracao, chkCartaFrete, chkAbastecimento}) coluna->addWidget(c);
    coluna->addStretch(1);
    fw::layoutOf(this)->addWidget(corpo, 1);

    // ppQ_Reports lists the documents, one row for each, and is the cursor the whole screen moves
    // along. Q_Reports fetches a single model by its id when a report is to be loaded.
    ppQ_Reports = new TQuery(this);
    ppQ_Reports->setObjectName("ppQ_Reports");
    ppQ_Reports->setDatabaseName("Data_Base");
    // Contracts and freight letters are left out when the subcontracted entity is a carrier whose
    // CPF_CNPJ equals the CGC of a company in EMPRESA. Declarations are left out for a CT-e that
    // another one substitutes. The order by CT-e and kind keeps the documents of one CT-e together
    // in the run.
    ppQ_Reports->SQL().setText(QString::fromUtf8(kDocumentos));
    Q_Reports = new TQuery(this);
    Q_Reports->setObjectName("Q_Reports");
    Q_Reports->setDatabaseName("Data_Base");
    Q_Reports->SQL().setText(
        QStringLiteral("SELECT /*PRG #7730*/ M.* FROM KARVO.MODELO_DOCUMENTO M WHERE M.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO"));
    ppDS_Reports = new TDataSource(this);
    ppDS_Reports->setObjectName("ppDS_Reports");
    ppDS_Reports->setDataSet(Q_Reports);

    siLang_F_eDocImpressaoDocumentos = fw::translator(this, "siLang_F_eDocImpressaoDocumentos");
    TsiLang* t = siLang_F_eDocImpressaoDocumentos;
    // The three texts are Portuguese, Spanish and English, in that order.
    t->Caption(objectName(), QStringLiteral("Impressão de Documentos"), QStringLiteral("Impresión de Documentos"),
               QStringLiteral("Document Printing"));
    t->Caption("chkContrato", QStringLiteral("Contrato Prestação Serviço"), QStringLiteral("Contrato Prestación Servicio"),
               QStringLiteral("Service Contract"));
    t->Caption("chkDeclaracao", QStringLiteral("Declaração"), QStringLiteral("Declaración"), QStringLiteral("Declaration"));
    t->Caption("chkCartaFrete", QStringLiteral("Carta Frete"), QStringLiteral("Carta Flete"), QStringLiteral("Freight Letter"));
    t->Caption("chkAbastecimento", QStringLiteral("Abastecimento Viagem"), QStringLiteral("Abastecimiento Viaje"),
               QStringLiteral("Trip Fuelling"));

    // Printing and previewing share one handler, which tells them apart by comparing the sender
    // with B_Imprime.
    B_Imprime->OnClick = [this](QObject* s) { B_VisualizaClick(s); };
    // Model queries are named with this prefix of six characters; AtualizaDetalhes cuts off
    // exactly six to get the name back, so the two must change together.
    consultas_ = std::make_unique<modelos::ConsultasModelo>(this, QStringLiteral("RBspd_"));
    resize(380, 220);
}

TF_eDocImpressaoDocumentos::~TF_eDocImpressaoDocumentos() {
    // The pipelines go first, while the model queries they read from still exist; members and
    // child objects are destroyed only after this body.
    relatorio_.liberaPipelines();
    if (F_eDocImpressaoDocumentos == this) F_eDocImpressaoDocumentos = nullptr;
}

// Creates textos_, which FormShow and the document methods use without testing it, so this has to
// run before the form is shown.
void TF_eDocImpressaoDocumentos::FormCreate(QObject* Sender) {
    TF_Print_Form5::FormCreate(Sender);
    textos_ = modelos::DocumentosTexto::doBanco();
    DiretorioTemp_ = textos_->pasta().caminho() + QLatin1Char('/');
}

void TF_eDocImpressaoDocumentos::FormShow(QObject* Sender) {
    TF_Print_Form5::FormShow(Sender);
    // Reopened on every showing, so that the rows match what key 16 holds now.
    ppQ_Reports->Close();
    ppQ_Reports->Open();
    ppQ_Reports->First();
    // Every box starts cleared and disabled, and a row of its kind is what enables and ticks it. A
    // kind without documents therefore cannot be chosen.
    for (TCheckBox* c : {chkContrato, chkDeclaracao, chkCartaFrete, chkAbastecimento}) {
        c->setChecked(false);
        c->setEnabled(false);
    }
    for (; !ppQ_Reports->Eof(); ppQ_Reports->Next()) {
        const QString tipo = ppQ_Reports->FieldByName("TIPO")->AsString();
        TCheckBox* c = tipo == QLatin1String("CO")   ? chkContrato
                       : tipo == QLatin1String("DE") ? chkDeclaracao
                       : tipo == QLatin1String("CA") ? chkCartaFrete
                       : tipo == QLatin1String("AB") ? chkAbastecimento
                                                     : nullptr;
        // The console's prints need the console that opened the screen.
        if (c == chkCartaFrete && !console.imprimeCartaFrete) c = nullptr;
        if (c == chkAbastecimento && !console.previewAbastecimentoViagem) c = nullptr;
        if (!c) continue;
        c->setEnabled(true);
        c->setChecked(true);
    }
    ppQ_Reports->First();
    // Kept for the click handler, where the value "NENHUM" means that no text editor was found.
    Software = textos_->DetectaEditorTexto();
}

// Handles one run in a fixed order: the choice and the status of the CT-e are checked first, then
// come the contracts and declarations row by row, and last the two kinds the console provides.
void TF_eDocImpressaoDocumentos::B_VisualizaClick(QObject* Sender) {
    TF_Print_Form5::B_VisualizaClick(Sender);
    const bool imprimir = Sender == B_Imprime;
    if (!chkContrato->Checked() && !chkDeclaracao->Checked() && !chkCartaFrete->Checked() && !chkAbastecimento->Checked()) {
        MessageDlg(QStringLiteral("É Necessário Informar um Tipo de Documento!"), mtWarning, mbOK);
        Abort();
    }
    if (!ppQ_Reports->Active()) ppQ_Reports->Open();
    // A separate pass before any output, so that one refused CT-e stops the run with nothing yet
    // printed. With FORMA_EMISSAO 1 the status must be "A"; other forms of emission pass with any
    // status. Rows of unticked kinds are checked too.
    for (ppQ_Reports->First(); !ppQ_Reports->Eof(); ppQ_Reports->Next()) {
        if (ppQ_Reports->FieldByName("SITUACAO")->AsString() != QLatin1String("A") &&
            ppQ_Reports->FieldByName("FORMA_EMISSAO")->AsInteger() == 1) {
            MessageDlg(QStringLiteral("O CT-e ") + ppQ_Reports->FieldByName("NUMERO_DOCUMENTO")->AsString() +
                           QStringLiteral(" Não esta com situação Autorizada! Por favor Verifique."),
                       mtWarning, mbOK);
            Abort();
        }
    }
    if (chkContrato->Checked() || chkDeclaracao->Checked()) {
        cont = 0;
        // The list holds only this run's files; without the reset a second preview would open the
        // earlier ones again.
        documentosDaExecucao_.clear();
        for (ppQ_Reports->First(); !ppQ_Reports->Eof(); ppQ_Reports->Next()) {
            const QString tipo = ppQ_Reports->FieldByName("TIPO")->AsString();
            if (!((tipo == QLatin1String("CO") && chkContrato->Checked()) ||
                  (tipo == QLatin1String("DE") && chkDeclaracao->Checked())))
                continue;
            const double id = ppQ_Reports->FieldByName("ID_MODELO_DOCUMENTO")->AsFloat();
            try {
                // Key 17 holds just the CT-e of the current row and is emptied first so that the
                // previous one does not remain. Key 16 keeps the selection behind ppQ_Reports. If
                // this fails, the row is reported and skipped, and the run goes on.
                LimpaClausulaIn(17);
                InsereClausulaIn(17, int(ppQ_Reports->FieldByName("ID_CTE")->AsInteger()));
            } catch (const std::exception&) {
                caixa(kProblemasModelo, kAdvertencia, MB_ICONERROR);
                continue;
            }
            ++cont;
            // Releases the model's queries at the end of each pass, also when a report throws, so
            // the next row starts without them.
            struct Libera {
                TF_eDocImpressaoDocumentos* f;
                double id;
                ~Libera() { f->LiberaConsultasModelo(id); }
            } libera{this, id};
            // Type "R" is a report drawn by this program; every other type is filled in by the
            // text editor and needs one installed.
            const bool relatorio = ppQ_Reports->FieldByName("TIPO_DOCUMENTO")->AsString() == QLatin1String("R");
            if (relatorio) {
                if (imprimir) ImprimeRelatorio(id);
                else VisualizaRelatorio(id);
            } else if (Software == QLatin1String("NENHUM")) {
                caixa(kSemPrograma, kAdvertencia, MB_ICONERROR);
            } else if (imprimir) {
                ImprimeDocumentoOpenOffice(Sender, id);
            } else {
                GeraDocumentoOpenOffice(Sender, id);
            }
        }
        // Viewing leaves every document of the run open for the user; printing
        // is done with them.
        if (!imprimir)
            for (const QString& d : std::as_const(documentosDaExecucao_)) AbreArquivo(d, this);
        else
            FechaEditorTexto();
    }
    // Called once for the run and not once per row, with the flag that separates printing from
    // preview. The callback is tested again because it may be empty.
    if (chkCartaFrete->Checked() && console.imprimeCartaFrete) console.imprimeCartaFrete(imprimir);
    if (chkAbastecimento->Checked() && console.previewAbastecimentoViagem) console.previewAbastecimentoViagem(imprimir);
    caixa(kConcluido, kAviso, MB_ICONINFORMATION);
}

// Reads the row ppQ_Reports stands on, so callers must not move the cursor between choosing a
// document and asking for its model.
modelos::ModeloDocumento TF_eDocImpressaoDocumentos::modeloDaLinha() const {
    modelos::ModeloDocumento m;
    m.id = ppQ_Reports->FieldByName("ID_MODELO_DOCUMENTO")->AsFloat();
    m.tipo = ppQ_Reports->FieldByName("TIPO_DOCUMENTO")->AsString();
    m.nomeArquivo = ppQ_Reports->FieldByName("NOME_ARQUIVO")->AsString();
    m.modelo = modelos::conteudoModelo(*ppQ_Reports->FieldByName("MODELO"));
    return m;
}

void TF_eDocImpressaoDocumentos::CriaConsultasModelo(const QString&, double id) {
    // A detail follows its master's current row; a root refreshes its details.
    consultas_->CriaConsultasModelo(id, [this](TQuery& q, const modelos::ConsultaModelo& c) {
        // Only roots get the scroll hook. A detail is linked to its master's data source, and
        // stays unlinked when no such source is found.
        if (c.raiz()) {
            q.AfterScroll = [this](TDataSet* d) { AtualizaDetalhes(d); };
        } else if (TDataSource* master = consultas_->fonte(c.master)) {
            q.setDataSource(master);
        }
    });
}

void TF_eDocImpressaoDocumentos::LiberaConsultasModelo(double id) {
    // The report's pipelines read from these queries, so they are let go before the queries are.
    relatorio_.liberaPipelines();
    consultas_->LiberaConsultasModelo(id);
}

void TF_eDocImpressaoDocumentos::AtualizaDetalhes(TDataSet* DataSet) {
    // Recovers the model's own name for the query: "RBspd_ITENS" gives "ITENS", the form in which
    // details name their master.
    const QString master = DataSet->objectName().mid(6);
    const double id = ppQ_Reports->Active() ? ppQ_Reports->FieldByName("ID_MODELO_DOCUMENTO")->AsFloat() : 0;
    QStringList nomes;
    // Takes direct details only, and each name once even if the model lists it repeatedly, so no
    // query is refreshed twice for one scroll.
    for (const modelos::ConsultaModelo& c : modelos::consultasDoModelo(id))
        if (c.master == master && !nomes.contains(c.nome)) nomes << c.nome;
    for (const QString& nome : std::as_const(nomes)) {
        // Caught for each query, so that one failing detail does not keep the others from being
        // refreshed.
        try {
            if (TQuery* q = consultas_->consulta(nome)) {
                if (!q->Active()) q->Open();
                q->Refresh();
            }
        } catch (const std::exception&) {
            // the next one
        }
    }
}

// Gets a report ready in a strict order: fetch the model, drop old queries, create new ones, load
// the report against them, open them, then open the report's data. False means that no report came
// out of the model.
bool TF_eDocImpressaoDocumentos::preparaRelatorio(double id) {
    Q_Reports->Close();
    Q_Reports->ParamByName("ID_MODELO_DOCUMENTO")->setAsFloat(id);
    Q_Reports->Open();
    // Clears whatever an earlier preparation left, so that the new queries do not meet old ones of
    // the same model.
    LiberaConsultasModelo(id);
    CriaConsultasModelo(QStringLiteral("R"), id);
    relatorio_.carrega(modelos::modeloDoRegistro(*Q_Reports), *consultas_);
    // Masters before their details: a detail's parameters come from its master's row.
    for (const modelos::ConsultaModelo& c : modelos::consultasDoModelo(id))
        if (TQuery* q = consultas_->consulta(c.nome); q && !q->Active()) q->Open();
    relatorio_.abreDados();
    return relatorio_.CurrentReport() != nullptr;
}

void TF_eDocImpressaoDocumentos::VisualizaRelatorio(double id) {
    if (preparaRelatorio(id)) PreviewRelatorio(*relatorio_.CurrentReport());
}

void TF_eDocImpressaoDocumentos::ImprimeRelatorio(double id) {
    if (!preparaRelatorio(id)) return;
    // The chosen printer's settings must be on Printer before print uses it.
    report::currentPrinter().setUp(Printer);
    report::print(relatorio_.CurrentReport()->layOut(), Printer);  // one copy, no dialog
}

// Fills one document and adds the resulting files to the run's list. A failure is shown here and
// answered with false, so the run continues with the next row and the caller need not report it
// again.
bool TF_eDocImpressaoDocumentos::GeraDocumentoOpenOffice(QObject*, double id) {
    try {
        LiberaConsultasModelo(id);
        CriaConsultasModelo(QStringLiteral("D"), id);
        documentosDaExecucao_ += textos_->PreencheDocumento(modeloDaLinha(), *consultas_);
        return true;
    } catch (const std::exception& e) {
        caixa(comMotivo(kModeloOpenOffice, QString::fromUtf8(e.what())), kAdvertencia, MB_ICONWARNING);
    }
    return false;
}

void TF_eDocImpressaoDocumentos::ImprimeDocumentoOpenOffice(QObject* Sender, double id) {
    if (!GeraDocumentoOpenOffice(Sender, id)) return;
    try {
        // False does not mean failure: the documents were sent, but the queue still had jobs when
        // the wait ended. The wait is kept in milliseconds, so 30000 shows as 30 seconds.
        if (!textos_->ImprimeDocumentos(report::currentPrinter().device(), 1, modeloDaLinha().nomeArquivo))
            caixa(QStringLiteral("A fila da impressora ainda tinha trabalhos após %1 segundos. Os documentos foram enviados; a "
                                 "impressão continua.")
                      .arg(textos_->configuracao().filaEsperaMs / 1000),
                  kAviso, MB_ICONWARNING);
    } catch (const modelos::ErroModelo& e) {
        // Only model errors are shown here; other exceptions go on to the caller.
        caixa(e.texto(), kAdvertencia, MB_ICONWARNING);
    }
    // Printed: the next row's documents go alone.
    FechaEditorTexto();
}

// Closes the editor and forgets the files together, so that closed documents are not handled
// again. The test covers a form whose FormCreate has not run.
void TF_eDocImpressaoDocumentos::FechaEditorTexto() {
    if (textos_) textos_->FechaEditorTexto();
    documentosDaExecucao_.clear();
}

namespace edoc {

// Replaces the selection under key 16 before the form can query it. An empty list leaves no rows,
// so the screen opens with every box disabled.
void ImprimeDocumentosCTe(QWidget* dono, const QList<double>& ctes, ConsoleDocumentosCTe operacoes) {
    LimpaClausulaIn(16);
    for (double id : ctes) InsereClausulaIn(16, id);
    auto* f = TForm::Create<TF_eDocImpressaoDocumentos>(dono);
    F_eDocImpressaoDocumentos = f;
    // Frees the form even if ShowModal throws, and clears the global pointer first so that it does
    // not refer to a form being destroyed.
    struct Libera {
        TF_eDocImpressaoDocumentos* f;
        ~Libera() {
            if (F_eDocImpressaoDocumentos == f) F_eDocImpressaoDocumentos = nullptr;
            f->Free();
        }
    } libera{f};
    // Must come before ShowModal: FormShow looks at these callbacks to decide whether the freight
    // letter and fuelling boxes may be enabled.
    f->console = std::move(operacoes);
    f->ShowModal();
}

void registraTelasDocumentosCTe() {
    // The demo's authorised and contingency CT-e with their documents; the
    // console's freight letter and fuelling wait on the console that opens it.
    ui::registerScreen({"TF_eDocImpressaoDocumentos", QStringLiteral("the demo's CT-e 16201 and 16203 selected"),
                        [](QWidget* app) { ImprimeDocumentosCTe(app, {16201, 16203}, {}); }});
}

}  // namespace edoc
