/*
 * Voids a range of note numbers and records the accepted request beside the company's history. The
 * typed row stays in a cached query while inutiliza checks it and enviarInutilizacao sends it,
 * either through the native component or by a post to the manager. Only an accepted reply reaches
 * gravarInutilizacao, which writes the row, and the XML if there is one, in a single transaction
 * and then reopens both queries. The note type is shared static state and must be set before the
 * form is shown, because FormShow filters the history by it.
 */
#include "edoc/consoles/shared/inutilizacao_edoc.h"

#include "edoc/consoles/component/edoc_nativo.h"
#include "edoc/manager_client/cliente_manager.h"

#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/forms/list_screen.h"
#include "framework/routines/temp_query.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/consts.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/screens.h>
#include <ui/services.h>

#include <QEvent>
#include <QGridLayout>
#include <QUrl>

namespace {

// Values that outlive a form instance. A `tipo` of 0 means NF-e and anything else service notes;
// the two texts hold the protocol and message of a manager reply.
struct EstadoUnidade {
    double tipo = 0;
    QString protocolo;
    QString retorno;
};
// The function-local static is created on first use and shared by all instances, so a value set
// for one opening remains until it is set again.
EstadoUnidade& unidade() {
    static EstadoUnidade e;
    return e;
}

// The type parameter switches the two halves: 0 lists the first, 1 the second, and any other value
// lists nothing. The second half keeps only the series configured for service notes. ORDER BY uses
// positions because it sorts the whole union: 6 is the creation date and 1 the id, newest first.
const char* const kInutilizacoes =
    R"(SELECT /*9037*/ N.ID_INUTILIZACAO_NFE, N.SERIE, N.NUMERO_INICIAL, N.NUMERO_FINAL, N.MOTIVO,
       N.DATA_CRIACAO, N.USUARIO_CRIACAO, N.CODIGO_EMPRESA, N.NUMERO_PROTOCOLO, N.INDICADOR_OPERACAO,
       SUBSTR(N.MOTIVO, 1, 250) MOTIVO_FORMATADO, P.MENSAGEIRO
  FROM KARVO_MAT.INUTILIZACAO_NFE N, KARVO_NFE.PARAMETROS P
 WHERE N.CODIGO_EMPRESA = :codigo_empresa
   AND N.NUMERO_PROTOCOLO IS NOT NULL
   AND P.CODIGO_EMPRESA = N.CODIGO_EMPRESA
   AND :NOTA_SERVICO_ELETRONICA = 0
UNION ALL
SELECT N.ID_INUTILIZACAO_NFE, N.SERIE, N.NUMERO_INICIAL, N.NUMERO_FINAL, N.MOTIVO,
       N.DATA_CRIACAO, N.USUARIO_CRIACAO, N.CODIGO_EMPRESA, N.NUMERO_PROTOCOLO, N.INDICADOR_OPERACAO,
       SUBSTR(N.MOTIVO, 1, 250) MOTIVO_FORMATADO, 'M' MENSAGEIRO
  FROM KARVO_MAT.INUTILIZACAO_NFE N, KARVO_VEN.PARAMETROS V
 WHERE N.CODIGO_EMPRESA = :codigo_empresa
   AND N.NUMERO_PROTOCOLO IS NOT NULL
   AND V.CODIGO_EMPRESA = N.CODIGO_EMPRESA
   AND N.SERIE = V.SERIE_NFSE
   AND :NOTA_SERVICO_ELETRONICA = 1
 ORDER BY 6 DESC, 1 DESC)";

// The entry's motive is cut to 60 characters, the same limit as its edit box.
const char* const kInutilizacaoEdoc =
    R"(SELECT /*9037*/ N.NUMERO_INICIAL, N.NUMERO_FINAL, SUBSTR(N.MOTIVO, 1, 60) MOTIVO, N.SERIE,
       N.DATA_CRIACAO, N.NUMERO_PROTOCOLO, N.USUARIO_CRIACAO, N.ID_INUTILIZACAO_NFE, N.CODIGO_EMPRESA,
       N.INDICADOR_OPERACAO
  FROM KARVO_MAT.INUTILIZACAO_NFE N
 WHERE N.ID_INUTILIZACAO_NFE = :id_inutilizacao_nfe)";

// Date and user come from the database at the time of the insert, so the form never fills them.
// The other values are bound from the fields of the cached row.
const char* const kInsere = R"(INSERT INTO KARVO_MAT.INUTILIZACAO_NFE
  (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL, DATA_CRIACAO, USUARIO_CRIACAO, MOTIVO,
   CODIGO_EMPRESA, NUMERO_PROTOCOLO, INDICADOR_OPERACAO)
VALUES
  (:ID_INUTILIZACAO_NFE, :SERIE, :NUMERO_INICIAL, :NUMERO_FINAL, SYSDATE, USER, :MOTIVO,
   :CODIGO_EMPRESA, :NUMERO_PROTOCOLO, :INDICADOR_OPERACAO))";

const fw::GridColumn kColunas[] = {
    {"SERIE", {"Série"}, 50},
    {"NUMERO_INICIAL", {"Faixa Inicial"}, 90},
    {"NUMERO_FINAL", {"Faixa Final"}, 90},
    {"MOTIVO_FORMATADO", {"Motivo"}, 250},
    {"DATA_CRIACAO", {"Data"}, 140},
    {"NUMERO_PROTOCOLO", {"Protocolo"}, 130},
    {"USUARIO_CRIACAO", {"Usuário"}, 90},
    {"INDICADOR_OPERACAO", {"Operação"}, 70},
};

// The text up to and including the first comma removed.
QString aposVirgula(const QString& texto) {
    // Without a comma the text comes back unchanged. Applied twice, "a,b,c" becomes "b,c" and then
    // "c".
    const qsizetype i = texto.indexOf(u',');
    return i < 0 ? texto : texto.mid(i + 1);
}

// A form value as the client's forced encoding sends it.
QString codificado(const QString& valor) { return QString::fromLatin1(QUrl::toPercentEncoding(valor)); }

}  // namespace

// To be called before the form is shown; the type decides both the history listed and the service
// that receives the request.
void TF_Inutilizacao_eDoc::setarTipoInutilizacao(double p) { unidade().tipo = p; }
double TF_Inutilizacao_eDoc::tipoInutilizacao() { return unidade().tipo; }
// On this screen the protocol and the message are written by the manager route alone; the native
// route puts its protocol straight into the row.
void TF_Inutilizacao_eDoc::setarProtocolo(const QString& p) { unidade().protocolo = p; }
void TF_Inutilizacao_eDoc::setarRetorno(const QString& r) { unidade().retorno = r; }
QString TF_Inutilizacao_eDoc::protocolo() { return unidade().protocolo; }
QString TF_Inutilizacao_eDoc::retorno() { return unidade().retorno; }

// Builds the two queries, the entry fields and the history grid, but opens nothing: company and
// note type are read in FormShow.
TF_Inutilizacao_eDoc::TF_Inutilizacao_eDoc(QWidget* owner) : TF_DetailGrid5(owner) {
    setObjectName(QStringLiteral("F_Inutilizacao_eDoc"));
    setCaption(QString::fromUtf8("Inutilização"));
    B_Novo->setVisible(false);
    B_Grava->setCaption(QStringLiteral("&Inutilizar"));

    Q_Inutilizacoes = new TQuery(this);
    Q_Inutilizacoes->setObjectName(QStringLiteral("Q_Inutilizacoes"));
    Q_Inutilizacoes->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Inutilizacoes->SQL().setText(QString::fromUtf8(kInutilizacoes));
    Q_inutilizacaoEdoc = new TQuery(this);
    Q_inutilizacaoEdoc->setObjectName(QStringLiteral("Q_inutilizacaoEdoc"));
    Q_inutilizacaoEdoc->setDatabaseName(QStringLiteral("Data_Base"));
    Q_inutilizacaoEdoc->SQL().setText(QString::fromUtf8(kInutilizacaoEdoc));
    // Never set: the entry opens empty and only serves to insert.
    Q_inutilizacaoEdoc->ParamByName(QStringLiteral("id_inutilizacao_nfe"))->setDataType(ftInteger);
    Q_inutilizacaoEdoc->ParamByName(QStringLiteral("id_inutilizacao_nfe"))->setValue(QVariant());
    // With cached updates Post keeps the row in memory, and the insert reaches the database only
    // at ApplyUpdates. This lets gravarInutilizacao put it in the same transaction as the XML.
    Q_inutilizacaoEdoc->setCachedUpdates(true);
    upd_inutilizacaoEdoc = new TUpdateSQL(this);
    upd_inutilizacaoEdoc->setObjectName(QStringLiteral("upd_inutilizacaoEdoc"));
    upd_inutilizacaoEdoc->InsertSQL().setText(QString::fromUtf8(kInsere));
    Q_inutilizacaoEdoc->setUpdateObject(upd_inutilizacaoEdoc);
    // Numbers the row as soon as it is inserted, so its id is known before anything is sent.
    Q_inutilizacaoEdoc->AfterInsert = [this](TDataSet* d) { Q_inutilizacaoEdocAfterInsert(d); };
    DS_Inutilizacoes = new TDataSource(this);
    DS_Inutilizacoes->setObjectName(QStringLiteral("DS_Inutilizacoes"));
    DS_Inutilizacoes->setDataSet(Q_Inutilizacoes);
    DS_inutilizacoesEdoc = new TDataSource(this);
    DS_inutilizacoesEdoc->setObjectName(QStringLiteral("DS_inutilizacoesEdoc"));
    DS_inutilizacoesEdoc->setDataSet(Q_inutilizacaoEdoc);

    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(10, 10, 10, 10);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(4);
    DBEdit1 = fw::dbEdit(corpo, "DBEdit1", DS_inutilizacoesEdoc, "SERIE", 60);
    DBEdit2 = fw::dbEdit(corpo, "DBEdit2", DS_inutilizacoesEdoc, "NUMERO_INICIAL", 100);
    DBEdit3 = fw::dbEdit(corpo, "DBEdit3", DS_inutilizacoesEdoc, "NUMERO_FINAL", 100);
    DBEdit4 = fw::dbEdit(corpo, "DBEdit4", DS_inutilizacoesEdoc, "MOTIVO");
    DBEdit1->setMaxLength(3);
    DBEdit4->setMaxLength(60);
    cmbOperacao = new TComboBox(corpo);
    cmbOperacao->setObjectName(QStringLiteral("cmbOperacao"));
    cmbOperacao->setItems({QStringLiteral("0 - Entrada"), QString::fromUtf8("1 - Saída")});
    // Starts on "1 - Saída". The item's index is also the stored operation value, so the order of
    // the two items must not change.
    cmbOperacao->setItemIndex(1);
    // Lets eventFilter see the keys before the combo box does.
    cmbOperacao->installEventFilter(this);
    // Counts the grid columns as the loop places four label and field pairs, and ends at 4. The
    // motive therefore spans five columns, and the spare fifth one, index 4, takes up the
    // remaining width.
    int c = 0;
    for (auto [rotulo, nome, campo] : {std::tuple{"Série", "Label1", static_cast<QWidget*>(DBEdit1)},
                                       std::tuple{"Faixa Inicial", "Label2", static_cast<QWidget*>(DBEdit2)},
                                       std::tuple{"Faixa Final", "Label3", static_cast<QWidget*>(DBEdit3)},
                                       std::tuple{"Operação", "Label5", static_cast<QWidget*>(cmbOperacao)}}) {
        g->addWidget(fw::label(corpo, nome, rotulo), 0, c);
        g->addWidget(campo, 1, c++);
    }
    g->addWidget(fw::label(corpo, "Label4", "Motivo"), 2, 0, 1, c);
    g->addWidget(DBEdit4, 3, 0, 1, c + 1);
    g->setColumnStretch(c, 1);

    cxGrid1 = new TDBGrid(corpo);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setDataSource(DS_Inutilizacoes);
    fw::addColumns(cxGrid1, kColunas);
    for (int i = 0; i < cxGrid1->Columns.Count(); ++i) cxGrid1->Columns[i]->setReadOnly(true);
    cxGrid1->setReadOnly(true);
    g->addWidget(fw::label(corpo, "Label6", "Inutilizações"), 4, 0, 1, c);
    g->addWidget(cxGrid1, 5, 0, 1, c + 1);
    g->setRowStretch(5, 1);
    // The body is added only if the base form has a layout to take it.
    if (auto* l = fw::layoutOf(this)) l->addWidget(corpo, 1);
    FirstTabField = DBEdit1;
    resize(1010, 480);
}

bool TF_Inutilizacao_eDoc::eventFilter(QObject* watched, QEvent* event) {
    // The operation is picked from the list only: every key is swallowed.
    if (watched == cmbOperacao && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        return true;
    return TF_DetailGrid5::eventFilter(watched, event);
}

void TF_Inutilizacao_eDoc::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    // After the base's captions of the active language.
    B_Novo->setVisible(false);
    B_Grava->setCaption(QStringLiteral("&Inutilizar"));
    // Parameters are set while the query is closed, so each showing lists the current company and
    // the type chosen for this opening.
    Q_Inutilizacoes->Close();
    Q_Inutilizacoes->ParamByName(QStringLiteral("codigo_empresa"))->setValue(EmpresaAtual());
    Q_Inutilizacoes->ParamByName(QStringLiteral("nota_servico_eletronica"))->setValue(tipoInutilizacao());
    Q_Inutilizacoes->Open();
    // Reopening discards whatever an earlier showing left in the entry.
    Q_inutilizacaoEdoc->Close();
    Q_inutilizacaoEdoc->Open();
    DBEdit1->setFocus();
}

void TF_Inutilizacao_eDoc::Q_inutilizacaoEdocAfterInsert(TDataSet* d) {
    // The id is drawn from the sequence on insertion, so a row that is later abandoned leaves a
    // gap in the ids.
    d->FieldByName(QStringLiteral("id_inutilizacao_nfe"))
        ->setValue(qlonglong(ProximaSequencia(QStringLiteral("karvo_mat.sq_inutilizacao_nfe"))));
    d->FieldByName(QStringLiteral("indicador_operacao"))->setValue(cmbOperacao->ItemIndex());
}

void TF_Inutilizacao_eDoc::B_GravaClick(QObject*) {
    if (MessageDlg(QString::fromUtf8("Deseja realmente Inutilizar essa faixa de numeração?"), mtConfirmation,
                   mbYes | mbNo) == mrYes)
        inutiliza();
}

// Checks the typed row in a fixed order and stops at the first refusal, so the user sees one
// message at a time and nothing is sent before all checks pass.
void TF_Inutilizacao_eDoc::inutiliza() {
    TQuery* q = Q_inutilizacaoEdoc;
    // What is still being typed counts.
    for (TDBEdit* e : {DBEdit1, DBEdit2, DBEdit3, DBEdit4})
        if (e->dataLink().IsModified()) e->dataLink().UpdateRecord();
    // A closed or empty entry counts as blank, so pressing the button without typing anything is
    // refused by the first check.
    auto vazio = [q](const char* campo) {
        return !q->Active() || q->IsEmpty() || q->FieldByName(QLatin1String(campo))->AsString().trimmed().isEmpty();
    };
    // Abort raises EAbort after the message, so a refusal ends the whole method and needs no
    // return at the calls.
    auto recusa = [](const char* texto, TMsgDlgType tipo) {
        MessageDlg(QString::fromUtf8(texto), tipo, mbOK);
        Abort();
    };
    if (vazio("numero_inicial")) recusa("O Campo faixa inicial deve ser preenchido!", mtError);
    if (vazio("numero_final")) recusa("O Campo faixa final deve ser preenchido!", mtError);
    if (vazio("serie")) recusa("O Campo Série deve ser preenchido!", mtError);
    // Compared as numbers, because as text "9" would sort after "10". Equal ends are allowed: 7 to
    // 7 voids a single number.
    if (q->FieldByName(QStringLiteral("numero_final"))->AsFloat() <
        q->FieldByName(QStringLiteral("numero_inicial"))->AsFloat())
        recusa("O campo faixa inicial não pode ser maior que o campo faixa final!", mtWarning);
    if (DBEdit4->Text().size() < 15) recusa("O Campo motivo deve ser preenchido e ter mais de 15 caracteres!", mtError);
    // A field can be assigned only while the row is in insert or edit state, and the company is
    // set just below.
    if (q->State() != dsInsert && q->State() != dsEdit) q->Edit();
    // AfterInsert does not fill the company; it is set here because both the insert and the
    // parameter lookup need it.
    q->FieldByName(QStringLiteral("codigo_empresa"))->setValue(EmpresaAtual());
    try {
        enviarInutilizacao(q->FieldByName(QStringLiteral("numero_inicial"))->AsString(),
                           q->FieldByName(QStringLiteral("numero_final"))->AsString(),
                           q->FieldByName(QStringLiteral("codigo_empresa"))->Value(),
                           q->FieldByName(QStringLiteral("serie"))->AsString(), DBEdit4->Text());
    } catch (const EAbort&) {
        // Passed on unchanged so that a refusal already explained to the user does not come back
        // wrapped as an error.
        throw;
    } catch (const std::exception& e) {
        throw std::runtime_error(("Problemas ao Inutilizar numeração!\r" + QString::fromUtf8(e.what())).toStdString());
    }
}

// Picks the route from the note type and the company's configured messenger. Errors other than
// EAbort are shown here and not passed on, so the caller returns normally after a failed request.
void TF_Inutilizacao_eDoc::enviarInutilizacao(const QString& numeroInicial, const QString& numeroFinal,
                                              const QVariant& codigoEmpresa, const QString& serie,
                                              const QString& justificativa) {
    try {
        auto p = routines::consulta(
            {"SELECT TO_CHAR(SYSDATE, 'YY') ano, p.edoc_usuario, p.edoc_host, p.edoc_porta, p.edoc_grupo,",
             "       p.edoc_senha, p.edoc_delimitador, p.mensageiro, karvo.so_numero(e.cgc) cnpj",
             "  FROM karvo_nfe.parametros p, karvo_fis.empresa e", " WHERE p.codigo_empresa = e.codigo_empresa",
             "   AND p.codigo_empresa = :codigo_empresa"});
        p->ParamByName(QStringLiteral("codigo_empresa"))->setValue(codigoEmpresa);
        p->Open();
        // The year goes out in two digits taken from the database clock, 2031 giving "31".
        const QString ano = QString::number(p->FieldByName(QStringLiteral("ano"))->AsInteger());
        QString cnpj;
        // Only digits are kept: "12.345/0001" becomes "123450001".
        for (QChar ch : p->FieldByName(QStringLiteral("cnpj"))->AsString())
            if (ch.isDigit()) cnpj += ch;
        const bool nfse = tipoInutilizacao() != 0;
        // Service notes go to the manager whatever the messenger setting says; for NF-e the
        // setting must be "M".
        const bool manager = nfse || p->FieldByName(QStringLiteral("mensageiro"))->AsString() == QLatin1String("M");

        if (!manager) {
            // The native route works through the component's own window, so that window must be
            // open. The exception is caught below and shown as a message.
            if (!F_eDoc_Nativo)
                throw std::runtime_error(
                    "O Gerenciador e-Doc (componentes) não está aberto: abra-o para inutilizar pelo componente NFe.");
            const TRetornoManager r = F_eDoc_Nativo->InutilizarNFe(ano, cnpj, QStringLiteral("55"), serie,
                                                                   numeroInicial, numeroFinal, justificativa);
            MessageDlg(r.codigoRetorno + QStringLiteral(" - ") + r.descricaoRetorno, mtInformation, mbOK);
            // Only code 102 is recorded. After any other code, which the user has just seen, the
            // typed row stays in the entry and nothing is saved.
            if (r.codigoRetorno != QLatin1String("102")) return;
            // Set before saving, because the insert takes it from the row and the history leaves
            // out rows without a protocol.
            Q_inutilizacaoEdoc->FieldByName(QStringLiteral("numero_protocolo"))->setValue(r.protocolo);
            gravarInutilizacao(r.XML.join(QLatin1Char('\n')));
            return;
        }

        // The manager: the company's address and cookie; the password only ever in the cookie.
        edoc::manager::ParametrosManager pm;
        pm.host = p->FieldByName(QStringLiteral("edoc_host"))->Value();
        pm.porta = p->FieldByName(QStringLiteral("edoc_porta"))->Value();
        pm.grupo = p->FieldByName(QStringLiteral("edoc_grupo"))->Value();
        pm.usuario = p->FieldByName(QStringLiteral("edoc_usuario"))->Value();
        pm.senha = p->FieldByName(QStringLiteral("edoc_senha"))->Value();
        // The voiding reads no delimited reply: any delimiter will do.
        pm.delimitador = p->FieldByName(QStringLiteral("edoc_delimitador"))->IsNull()
                             ? QVariant(QStringLiteral("|"))
                             : p->FieldByName(QStringLiteral("edoc_delimitador"))->Value();
        pm.cnpj = cnpj;
        // The client uses the session of the entry query, so it has to be created while that query
        // exists.
        edoc::manager::ClienteManager cliente(Q_inutilizacaoEdoc->session().path());
        cliente.configurar(pm);
        ServerURL = cliente.ServerURL();
        // Each value is percent-encoded, so an ampersand, an equals sign or an accent in the
        // motive cannot break up the form fields.
        const QStringList campos = {QStringLiteral("Grupo=") + codificado(pm.grupo.toString()),
                                    QStringLiteral("CNPJ=") + codificado(cnpj),
                                    QStringLiteral("Ano=") + codificado(ano),
                                    QStringLiteral("Serie=") + codificado(serie),
                                    QStringLiteral("NFIni=") + codificado(numeroInicial),
                                    QStringLiteral("NFFin=") + codificado(numeroFinal),
                                    QStringLiteral("Justificativa=") + codificado(justificativa)};
        // The same fields go to both addresses; only the path tells service notes from NF-e.
        const QString resposta = cliente.post(
            nfse ? QStringLiteral("/ManagerAPIWeb/nfse/inutiliza") : QStringLiteral("/ManagerAPIWeb/nfe/inutiliza"),
            campos);
        // This check must come first, because validaRetornoInutilizacao records whatever reply it
        // is given as a success.
        validaException(resposta);
        validaRetornoInutilizacao(resposta);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8("Problemas ao inutilizar faixa de numeração!\r") + QString::fromUtf8(e.what()),
                   mtError, mbOK);
    }
}

// A reply passes only if it holds "|102|" and neither "EXCEPTION" in capitals nor "REJEICAO" in
// any case. Anything else is thrown with the text after its second comma, so "x,y,Serie invalida"
// reports "Serie invalida".
void TF_Inutilizacao_eDoc::validaException(const QString& retorno) {
    const QString maiusculo = retorno.toUpper();
    if (!retorno.contains(QLatin1String("EXCEPTION")) && !maiusculo.contains(QLatin1String("REJEICAO")) &&
        maiusculo.contains(QLatin1String("|102|")))
        return;
    throw std::runtime_error(aposVirgula(aposVirgula(retorno)).toStdString());
}

// Takes the protocol from before the first separator and the message from after the first comma
// that follows. For "123|102|ok,Faixa aceita" the protocol is "123", the rest is "102 ok,Faixa
// aceita" and the message is "Faixa aceita".
void TF_Inutilizacao_eDoc::validaRetornoInutilizacao(const QString& retorno) {
    QString texto = retorno.trimmed();
    texto.replace(u'|', u' ');
    texto.replace(u';', u' ');
    const qsizetype espaco = texto.indexOf(u' ');
    // Without a separator the whole reply is the protocol and the message stays empty.
    const QString numero = espaco < 0 ? texto : texto.left(espaco);
    texto = espaco < 0 ? QString() : texto.mid(espaco + 1);
    const QString mensagem = aposVirgula(texto);
    setarProtocolo(numero);
    setarRetorno(mensagem);
    Q_inutilizacaoEdoc->FieldByName(QStringLiteral("numero_protocolo"))->setValue(numero);
    // This route has no XML to store; the empty text makes gravarInutilizacao skip that update.
    gravarInutilizacao(QString());
    MessageDlg(mensagem, mtInformation, mbOK);
}

// The protocol must already be in the row. By this point the service has accepted the range, so a
// failure here concerns the local record only.
void TF_Inutilizacao_eDoc::gravarInutilizacao(const QString& xml) {
    TQuery* q = Q_inutilizacaoEdoc;
    TDatabase* db = q->Database();
    // Read before the row is saved, since the XML update finds the new record by this id.
    const QVariant id = q->FieldByName(QStringLiteral("id_inutilizacao_nfe"))->Value();
    q->Post();
    // The row and its XML together, or neither: a failure leaves the typed row unsaved.
    if (!db->InTransaction()) db->StartTransaction();
    try {
        // The insert has to run before the XML is written, because that step updates the row just
        // created.
        q->ApplyUpdates();
        if (!xml.isEmpty()) gravarXmlInutilizacao(id, xml);
        db->Commit();
    } catch (...) {
        if (db->InTransaction()) db->Rollback();
        // Puts the row back into edit state so that it can be used again, then passes the error on
        // to enviarInutilizacao, which shows it.
        q->Edit();
        throw;
    }
    // Clears the cached change only after the commit, so the same row is not applied again.
    q->CommitUpdates();
    reabrir();
}

void TF_Inutilizacao_eDoc::gravarXmlInutilizacao(const QVariant& id, const QString& xml) {
    try {
        auto q = routines::consulta(
            {"UPDATE KARVO_MAT.INUTILIZACAO_NFE SET XML = :XML WHERE ID_INUTILIZACAO_NFE = :ID"});
        // Declared as memo because the XML can be longer than an ordinary text parameter holds.
        q->ParamByName(QStringLiteral("XML"))->setDataType(ftMemo);
        q->ParamByName(QStringLiteral("XML"))->setValue(xml);
        q->ParamByName(QStringLiteral("ID"))->setValue(id);
        q->ExecSQL();
    } catch (const std::exception& e) {
        // Throwing again makes gravarInutilizacao roll back the inserted row together with the
        // XML.
        throw std::runtime_error(
            ("Problemas ao setar o XML da inutilizacao!\r" + QString::fromUtf8(e.what())).toStdString());
    }
}

// The history picks up the new record, and the entry comes back empty because its id parameter is
// still null.
void TF_Inutilizacao_eDoc::reabrir() {
    Q_Inutilizacoes->Close();
    Q_Inutilizacoes->Open();
    Q_inutilizacaoEdoc->Close();
    Q_inutilizacaoEdoc->Open();
}

namespace edoc {

void registraTelaInutilizacao() {
    ui::registerScreen({"TF_Inutilizacao_eDoc",
                        QStringLiteral("the voiding of NF-e number ranges of the current company, with its history"),
                        [](QWidget* app) {
                            // The shared type may still hold the value of an earlier opening, so
                            // it is reset to NF-e before the form is shown.
                            TF_Inutilizacao_eDoc::setarTipoInutilizacao(0);
                            ui::showModal<TF_Inutilizacao_eDoc>(app);
                        }});
}

}  // namespace edoc
