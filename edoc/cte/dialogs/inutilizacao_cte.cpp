/*
 * Takes a range of numbers typed for one series and one carrier, has the document manager void it,
 * and stores the approved result. FormShow opens an empty cached dataset, appends one row to it
 * and fills in the carrier. The edit handlers keep that row's ID_ENTIDADE_EMIT in step with the
 * code typed or picked. B_GravaClick leads through inutiliza, which checks the row, to
 * EnviarInutilizacao, which posts the request. An approved reply goes on to
 * validaRetornoInutilizacao, which logs it, writes the row and starts the next one. Errors travel
 * upwards as exceptions, and inutiliza turns them into a message followed by an abort.
 */
#include "edoc/cte/dialogs/inutilizacao_cte.h"

#include "edoc/manager_client/cliente_manager.h"
#include "framework/forms/grid_columns.h"
#include "framework/forms/layout_helpers.h"
#include "framework/routines/u_karvo_lookups.h"
#include "framework/routines/utilities.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <hostdb/hostdb.h>
#include <ui/controls.h>
#include <ui/dbcontrols.h>
#include <ui/dbgrid.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>

#include <stdexcept>

namespace edoc {

// The code must stand between two bars: "9|102|ok" is accepted, while "9|102" is not, as its
// closing bar is absent. An empty reply fails the last test and counts as not approved.
bool inutilizacaoAprovada(const QString& retorno) {
    return !retorno.contains(QStringLiteral("EXCEPTION")) &&
           !retorno.contains(QStringLiteral("REJEICAO"), Qt::CaseInsensitive) && retorno.contains(QStringLiteral("|102|"));
}

// Cuts one leading part per pass, at most twice. "a,b,c,d" gives "c,d", so later commas stay in
// the text. With a single comma, "a,b" gives "b", and a reply without commas comes back whole.
QString motivoRecusa(const QString& retorno) {
    QString resto = retorno;
    for (int i = 0; i < 2; ++i) {
        const qsizetype virgula = resto.indexOf(u',');
        if (virgula < 0) break;
        resto = resto.mid(virgula + 1);
    }
    return resto;
}

// Bars, semicolons and spaces all separate words, and runs of them count as one. "135|102|Faixa
// homologada" gives protocolo "135", drops "102" and leaves texto "Faixa homologada". An empty
// reply leaves both members empty. The function does not judge approval, so validaException has to
// run before it.
RetornoInutilizacao leRetornoInutilizacao(const QString& retorno) {
    QString t = retorno.trimmed();
    t.replace(u'|', u' ').replace(u';', u' ');
    QStringList palavras = t.split(u' ', Qt::SkipEmptyParts);
    RetornoInutilizacao r;
    if (!palavras.isEmpty()) r.protocolo = palavras.takeFirst();
    if (!palavras.isEmpty()) palavras.removeFirst();
    r.texto = palavras.join(u' ');
    return r;
}

}  // namespace edoc

namespace {

// FormShow opens this with a null key. A comparison with NULL matches no row, so the dataset
// starts empty and serves as the place where the new row is typed.
constexpr const char* kSqlInutilizacao =
    "SELECT I.ID_CTE_INUTILIZACAO, I.SERIE, I.NUMERO_INICIAL, I.NUMERO_FINAL, I.DATA_CRIACAO, I.USUARIO_CRIACAO,"
    "       I.MOTIVO, I.CODIGO_EMPRESA, I.NUMERO_PROTOCOLO, I.ID_ENTIDADE_EMIT"
    "  FROM KARVO_FIS.CTE_INUTILIZACAO I"
    " WHERE I.ID_CTE_INUTILIZACAO = :id_cte_inutilizacao";

// The bind names equal the dataset's field names, which is how the update object finds their
// values. Creation date and user come from SYSDATE and USER, so the database stamps them at the
// insert.
constexpr const char* kSqlInsere =
    "INSERT INTO KARVO_FIS.CTE_INUTILIZACAO (ID_CTE_INUTILIZACAO, SERIE, NUMERO_INICIAL, NUMERO_FINAL, DATA_CRIACAO,"
    " USUARIO_CRIACAO, MOTIVO, CODIGO_EMPRESA, NUMERO_PROTOCOLO, ID_ENTIDADE_EMIT)"
    " VALUES (:ID_CTE_INUTILIZACAO, :SERIE, :NUMERO_INICIAL, :NUMERO_FINAL, SYSDATE, USER, :MOTIVO, :CODIGO_EMPRESA,"
    " :NUMERO_PROTOCOLO, :ID_ENTIDADE_EMIT)";

// Rows without a protocol are left out of the list. The newest come first, and the key settles the
// order of rows created in the same second.
constexpr const char* kSqlInutilizacoes =
    "SELECT n.*, substr(n.motivo,1,250) motivo_formatado"
    "  FROM KARVO_FIS.CTE_INUTILIZACAO n"
    " WHERE n.numero_protocolo IS NOT NULL AND n.id_entidade_emit = :id_entidade_emit"
    " ORDER BY n.data_criacao DESC, n.id_cte_inutilizacao DESC";

// FormShow reads these columns by position: the code first, the label second. Code 3 is shown as
// "(03) " and the company name, and ORDER BY 2 sorts by that label.
constexpr const char* kSqlEmpresa =
    "SELECT E.CODIGO_EMPRESA \"Empresa\", '(' || TO_CHAR(E.CODIGO_EMPRESA, 'FM09') || ') ' || E.RAZAO_SOCIAL "
    "\"Razão Social\""
    "  FROM KARVO_FIS.EMPRESA E"
    " WHERE E.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM KARVO.EMPRESAS_PERMITIDAS)"
    " ORDER BY 2";

// EnviarInutilizacao takes the carrier's CNPJ for the request from this query.
constexpr const char* kSqlBuscaEntidade =
    "SELECT KARVO.SO_NUMERO(E.CPF_CNPJ) CNPJ, E.NOME FROM KARVO_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = :id_entidade";

// The carriers that issue transport documents.
constexpr const char* kSqlEmitentes =
    "SELECT E.CODIGO_ENTIDADE \"Emitente\", E.NOME \"Razão Social\", E.ID_ENTIDADE"
    "  FROM KARVO_VEN.ENTIDADE E"
    " WHERE EXISTS (SELECT 1 FROM KARVO_VEN.TRANSPORTADORA T"
    "                WHERE T.ID_ENTIDADE = E.ID_ENTIDADE AND T.GERAR_CONHECIMENTO_TRANSPORTE = 1)"
    " ORDER BY E.NOME";

// The same carrier rule as in kSqlEmitentes, so a typed code is held to the same condition as a
// picked one. It names KARVO_VEN.ENTIDADE in full and therefore fits a query that reads this table
// without an alias.
constexpr const char* kCondicaoEmitente =
    "EXISTS (SELECT 1 FROM KARVO_VEN.TRANSPORTADORA T WHERE T.ID_ENTIDADE = KARVO_VEN.ENTIDADE.ID_ENTIDADE"
    " AND T.GERAR_CONHECIMENTO_TRANSPORTE = 1)";

// MOTIVO_FORMATADO is the shortened reason computed by kSqlInutilizacoes, not a column of the
// table. Renaming that alias means changing it here too.
const fw::GridColumn kColunas[] = {
    {"SERIE", {"Série"}, 50},
    {"NUMERO_INICIAL", {"Faixa Inicial"}, 90},
    {"NUMERO_FINAL", {"Faixa Final"}, 90},
    {"MOTIVO_FORMATADO", {"Motivo"}, 230},
    {"DATA_CRIACAO", {"Data"}, 135},
    {"NUMERO_PROTOCOLO", {"Protocolo"}, 130},
    {"USUARIO_CRIACAO", {"Usuário"}, 90},
};

// The new query belongs to dono, which deletes it, and is returned closed. The text is read as
// UTF-8 because some statements carry accented column aliases.
TQuery* consulta(QObject* dono, const char* nome, const char* sql) {
    auto* q = new TQuery(dono);
    q->setObjectName(QLatin1String(nome));
    q->setDatabaseName("Data_Base");
    q->SQL().setText(QString::fromUtf8(sql));
    return q;
}

// For statements run directly rather than through a dataset. The database named "Data_Base" has to
// be registered and connected before this is called.
hostdb::Session& sessao() { return *TDatabase::FindDatabase("Data_Base")->Handle(); }

}  // namespace

TF_Inutilizacao_CTe::TF_Inutilizacao_CTe(QWidget* owner) : TF_DetailGrid5(owner) {
    setObjectName("F_Inutilizacao_CTe");
    setCaption(QString::fromUtf8("Inutilização CTe"));
    B_Novo->setVisible(false);
    Novo1->setVisible(false);
    B_Grava->setCaption("&Inutilizar");
    fw::caption(siLang_F_DetailGrid5, "B_Grava", {"&Inutilizar", "&Inutilizar", "&Void"});

    Q_inutilizacaoCTe = consulta(this, "Q_inutilizacaoCTe", kSqlInutilizacao);
    // With cached updates a Post stays in memory. The INSERT goes to the database at ApplyUpdates
    // in validaRetornoInutilizacao, once the range has been approved.
    Q_inutilizacaoCTe->setCachedUpdates(true);
    U_inutilizacaoCTe = new TUpdateSQL(this);
    U_inutilizacaoCTe->setObjectName("U_inutilizacaoCTe");
    U_inutilizacaoCTe->InsertSQL().setText(QString::fromLatin1(kSqlInsere));
    Q_inutilizacaoCTe->setUpdateObject(U_inutilizacaoCTe);
    // The key is drawn when a row is appended, not when it is stored. A form closed without
    // voiding anything therefore leaves a gap in the sequence.
    Q_inutilizacaoCTe->OnNewRecord = [](TDataSet* d) {
        d->FieldByName("ID_CTE_INUTILIZACAO")->setValue(ProximaSequencia("KARVO_FIS.SQ_CTE_INUTILIZACAO"));
    };
    // emitentePadrao_ is null unless setarEmitenteDefault found a carrier for the chosen company.
    // The row is then stored without a company. This runs at Post, after the request has already
    // used the company from the combo box.
    Q_inutilizacaoCTe->BeforePost = [this](TDataSet* d) {
        if (emitentePadrao_.isNull()) d->FieldByName("CODIGO_EMPRESA")->Clear();
    };
    Q_Inutilizacoes = consulta(this, "Q_Inutilizacoes", kSqlInutilizacoes);
    Q_Empresa = consulta(this, "Q_Empresa", kSqlEmpresa);
    Q_BuscaEntidade = consulta(this, "Q_BuscaEntidade", kSqlBuscaEntidade);
    DS_inutilizacaoCTe = new TDataSource(this);
    DS_inutilizacaoCTe->setDataSet(Q_inutilizacaoCTe);
    DS_Inutilizacoes = new TDataSource(this);
    DS_Inutilizacoes->setDataSet(Q_Inutilizacoes);

    auto* corpo = new QWidget(this);
    auto* g = new QGridLayout(corpo);
    g->setContentsMargins(10, 8, 10, 10);
    // Puts the label on row linha and the edit on the row below. Starting at 4 takes rows 4 and 5,
    // starting at 6 takes rows 6 and 7, and the list follows on row 8. The lambda captures by
    // reference, so it must not outlive the constructor.
    const auto editado = [&](TDBEdit*& e, const char* nome, const char* campo, const char* rotulo, int linha, int col,
                             int span) {
        e = new TDBEdit(corpo);
        e->setObjectName(QLatin1String(nome));
        e->setDataSource(DS_inutilizacaoCTe);
        e->setDataField(QLatin1String(campo));
        auto* l = fw::label(corpo, (std::string("Label_") + nome).c_str(), rotulo);
        l->setBuddy(e);
        g->addWidget(l, linha, col, 1, span);
        g->addWidget(e, linha + 1, col, 1, span);
    };
    g->addWidget(fw::label(corpo, "Label_Empresa", "Empresa"), 0, 0, 1, 4);
    cbEmpresa = new TComboBox(corpo);
    cbEmpresa->setObjectName("cbEmpresa");
    g->addWidget(cbEmpresa, 1, 0, 1, 4);
    g->addWidget(fw::label(corpo, "Label_Emitente", "Emitente"), 2, 0, 1, 4);
    edtEmitente = new TNumEdit(corpo);
    edtEmitente->setObjectName("edtEmitente");
    edtEmitente->setDecimals(0);
    edtEmitente->setDisplayFormat("0");
    edtEmitente->setValue(0);
    sbEmitente = new TSpeedButton(corpo, "...");
    sbEmitente->setObjectName("sbEmitente");
    lblNomeEmitente = new TLabel(corpo);
    lblNomeEmitente->setObjectName("lblNomeEmitente");
    auto* emitente = new QHBoxLayout;
    emitente->addWidget(edtEmitente);
    emitente->addWidget(sbEmitente);
    emitente->addWidget(lblNomeEmitente, 1);
    g->addLayout(emitente, 3, 0, 1, 4);
    editado(edtSerie, "edtSerie", "SERIE", "Série", 4, 0, 1);
    editado(edtFaixaInicial, "edtFaixaInicial", "NUMERO_INICIAL", "Faixa Inicial", 4, 1, 1);
    editado(edtFaixaFinal, "edtFaixaFinal", "NUMERO_FINAL", "Faixa Final", 4, 2, 1);
    editado(edtMotivo, "edtMotivo", "MOTIVO", "Motivo", 6, 0, 4);
    // Together with the minimum checked in inutiliza, a typed reason has from 15 to 60 characters.
    edtMotivo->setMaxLength(60);
    grdInutilizacoes = new TDBGrid(corpo);
    grdInutilizacoes->setObjectName("grdInutilizacoes");
    grdInutilizacoes->setDataSource(DS_Inutilizacoes);
    fw::addColumns(grdInutilizacoes, kColunas);
    for (int i = 0; i < grdInutilizacoes->Columns.Count(); ++i) grdInutilizacoes->Columns[i]->setReadOnly(true);
    g->addWidget(grdInutilizacoes, 8, 0, 1, 4);
    g->setRowStretch(8, 1);
    g->setColumnStretch(3, 1);
    fw::layoutOf(this)->addWidget(corpo, 1);

    edtEmitente->OnExit = [this](QObject* s) { edtEmitenteExit(s); };
    // F3 in the code field opens the same search as the button beside it.
    edtEmitente->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) sbEmitenteClick(s);
    };
    sbEmitente->OnClick = [this](QObject* s) { sbEmitenteClick(s); };
    cbEmpresa->OnChange = [this](QObject* s) { cbEmpresaChange(s); };
    resize(760, 480);
}

// Takes a CODIGO_ENTIDADE, not an ID_ENTIDADE: FormShow puts it in the code field and looks it up
// there. It has to be called before the form is shown, and zero or less means that no carrier was
// given.
void TF_Inutilizacao_CTe::fncSetEmitente(double pEmitente) { vEmitente = pEmitente; }
void TF_Inutilizacao_CTe::gerenciaChamadaInutilizacao(double, double) {}
// registraAprovacao uses this protocol as the key of its log entry, so it must be set before that
// call.
void TF_Inutilizacao_CTe::setarProtocolo(const QString& numero_protocolo) { protocolo_ = numero_protocolo; }
void TF_Inutilizacao_CTe::setarRetorno(const QString& retorno_edoc) { retorno_ = retorno_edoc; }

// The combo box position is the index into empresas_. With nothing chosen the index is -1 and the
// result is null, which matches no company in the statements it is bound to.
QVariant TF_Inutilizacao_CTe::empresaEscolhida() const {
    const int i = cbEmpresa->ItemIndex();
    return i >= 0 && i < empresas_.size() ? empresas_[i] : QVariant();
}

void TF_Inutilizacao_CTe::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    Q_inutilizacaoCTe->Close();
    // A null key gives an empty dataset in browse state, which novaLinha below needs before it
    // appends.
    Q_inutilizacaoCTe->ParamByName("id_cte_inutilizacao")->Clear();
    Q_inutilizacaoCTe->Open();
    Q_Empresa->Close();
    Q_Empresa->Open();
    // empresas_ and nomes are filled in the same pass, so that position i means the same company
    // in both. Sorting or filtering one alone would select the wrong company.
    empresas_.clear();
    QStringList nomes;
    for (Q_Empresa->First(); !Q_Empresa->Eof(); Q_Empresa->Next()) {
        empresas_ << Q_Empresa->Fields(0)->Value();
        nomes << Q_Empresa->Fields(1)->AsString();
    }
    {
        // The change handler is taken off while the list is filled. Otherwise a change made by the
        // code could run cbEmpresaChange before the new row exists. It is put back once the
        // selection is set.
        const TNotifyEvent mudanca = std::exchange(cbEmpresa->OnChange, {});
        cbEmpresa->setItems(nomes);
        const QVariant atual = EmpresaAtual();
        cbEmpresa->setItemIndex(-1);
        // With companies 1 and 3 in the list and 3 as the current one, position 1 is selected. If
        // the current company is not among them, the box stays at -1, with nothing chosen.
        for (int i = 0; i < empresas_.size(); ++i)
            if (empresas_[i].toDouble() == atual.toDouble()) cbEmpresa->setItemIndex(i);
        cbEmpresa->OnChange = mudanca;
    }
    novaLinha();
    if (!Q_inutilizacaoCTe->FieldByName("ID_ENTIDADE_EMIT")->IsNull()) atualizaGrid();
    if (vEmitente <= 0) {
        setarEmitenteDefault();
    } else {
        // The code is resolved by the same handler that runs when the user leaves the field, which
        // fills in the name, the carrier id and the list.
        edtEmitente->setValue(vEmitente);
        edtEmitenteExit(edtEmitente);
        edtSerie->setFocus();
    }
}

// Appends only from browse state. While a row is being inserted or edited nothing happens, so
// values already typed survive repeated calls.
void TF_Inutilizacao_CTe::novaLinha() {
    if (Q_inutilizacaoCTe->State() == dsBrowse) Q_inutilizacaoCTe->Append();
}

// Looks for a carrier with the same tax number as the chosen company. If several match, the one
// with the lowest ID_ENTIDADE is taken. If none does, the method returns with emitentePadrao_ null
// and leaves the row and the code field as they were.
void TF_Inutilizacao_CTe::setarEmitenteDefault() {
    emitentePadrao_ = QVariant();
    auto st = sessao().prepare(QStringLiteral(
        "SELECT E.ID_ENTIDADE, E.CODIGO_ENTIDADE FROM KARVO_VEN.ENTIDADE E, KARVO_FIS.EMPRESA EMP"
        " WHERE EMP.CODIGO_EMPRESA = :empresa AND KARVO.SO_NUMERO(E.CPF_CNPJ) = KARVO.SO_NUMERO(EMP.CGC)"
        "   AND EXISTS (SELECT 1 FROM KARVO_VEN.TRANSPORTADORA T"
        "                WHERE T.ID_ENTIDADE = E.ID_ENTIDADE AND T.GERAR_CONHECIMENTO_TRANSPORTE = 1)"
        " ORDER BY E.ID_ENTIDADE"));
    st->bind(QStringLiteral("empresa"), empresaEscolhida());
    st->execute();
    if (!st->next()) return;
    novaLinha();
    if (Q_inutilizacaoCTe->State() == dsBrowse) Q_inutilizacaoCTe->Edit();
    Q_inutilizacaoCTe->FieldByName("ID_ENTIDADE_EMIT")->setValue(st->value(0));
    emitentePadrao_ = st->value(0);
    // A code already in the field is kept, and the handler called next writes that code's carrier
    // to the row.
    if (edtEmitente->Value().toDouble() == 0) edtEmitente->setValue(st->value(1));
    edtEmitenteExit(edtEmitente);
}

// Zero stands for an empty field and leaves the row alone. Otherwise the code is turned into the
// carrier's name and id. If the lookup yields null, the row has no carrier and inutiliza refuses
// it.
void TF_Inutilizacao_CTe::edtEmitenteExit(QObject*) {
    const double codigo = edtEmitente->Value().toDouble();
    if (codigo == 0) return;
    lblNomeEmitente->setText(
        BuscaCampo("KARVO_VEN.ENTIDADE", "NOME", "CODIGO_ENTIDADE", kCondicaoEmitente, codigo).toString());
    const QVariant id = BuscaCampo("KARVO_VEN.ENTIDADE", "ID_ENTIDADE", "CODIGO_ENTIDADE", kCondicaoEmitente, codigo);
    novaLinha();
    if (Q_inutilizacaoCTe->State() == dsBrowse) Q_inutilizacaoCTe->Edit();
    Q_inutilizacaoCTe->FieldByName("ID_ENTIDADE_EMIT")->setValue(id);
    atualizaGrid();
}

// The search yields an ID_ENTIDADE, while the field shows a CODIGO_ENTIDADE, so the id is
// translated back first. The lookup carries no condition, since kSqlEmitentes has already applied
// it. With a null result the row is left alone and the code already in the field is resolved
// again.
void TF_Inutilizacao_CTe::sbEmitenteClick(QObject*) {
    edtEmitente->setFocus();
    const QVariant id = fw::pesquisaGlobal5(this, QString::fromUtf8(kSqlEmitentes), 3, 2, 3);
    if (!id.isNull()) {
        novaLinha();
        if (Q_inutilizacaoCTe->State() == dsBrowse) Q_inutilizacaoCTe->Edit();
        Q_inutilizacaoCTe->FieldByName("ID_ENTIDADE_EMIT")->setValue(id);
        edtEmitente->setValue(BuscaCampo("KARVO_VEN.ENTIDADE", "CODIGO_ENTIDADE", "ID_ENTIDADE", {}, id));
    }
    edtEmitenteExit(edtEmitente);
}

void TF_Inutilizacao_CTe::cbEmpresaChange(QObject*) {
    atualizaGrid();
    setarEmitenteDefault();
}

// Closing and reopening makes the query run with the new carrier. A null carrier matches no row
// and empties the list.
void TF_Inutilizacao_CTe::atualizaGrid() {
    Q_Inutilizacoes->Close();
    Q_Inutilizacoes->ParamByName("id_entidade_emit")->setValue(Q_inutilizacaoCTe->FieldByName("ID_ENTIDADE_EMIT")->Value());
    Q_Inutilizacoes->Open();
}

// Abort raises an exception, so control does not come back to the caller. That is why the checks
// in inutiliza need no return after it.
void TF_Inutilizacao_CTe::recusa(const QString& texto, TMsgDlgType tipo) {
    MessageDlg(texto, tipo, mbOK);
    Abort();
}

// The inherited handler is not called. The row is posted in validaRetornoInutilizacao, after
// approval, and not by the click itself.
void TF_Inutilizacao_CTe::B_GravaClick(QObject*) {
    ExecutaOnExit();
    if (MessageDlg(QString::fromUtf8("Deseja realmente Inutilizar essa faixa de numeração?"), mtConfirmation,
                   mbYesNo) != mrYes)
        return;
    inutiliza();
}

// All checks come before the request, because an approved voiding cannot be taken back from here.
// Each failed check ends the method through recusa and leaves the typed values in place.
void TF_Inutilizacao_CTe::inutiliza() {
    TDataSet* q = Q_inutilizacaoCTe;
    // A value made of blanks alone counts as empty, just like null.
    const auto vazio = [q](const char* campo) {
        TField* f = q->FieldByName(QLatin1String(campo));
        return f->IsNull() || f->AsString().trimmed().isEmpty();
    };
    if (vazio("NUMERO_INICIAL")) recusa(QString::fromUtf8("O Campo faixa inicial deve ser preenchido!"), mtError);
    if (vazio("NUMERO_FINAL")) recusa(QString::fromUtf8("O Campo faixa final deve ser preenchido!"), mtError);
    if (vazio("SERIE")) recusa(QString::fromUtf8("O Campo Série deve ser preenchido!"), mtError);
    if (vazio("ID_ENTIDADE_EMIT")) recusa(QString::fromUtf8("O Emitente deve ser preenchido!"), mtWarning);
    // Equal ends are accepted: 10 to 10 voids the single number 10, while 10 to 9 is refused.
    if (q->FieldByName("NUMERO_FINAL")->AsFloat() < q->FieldByName("NUMERO_INICIAL")->AsFloat())
        recusa(QString::fromUtf8("O campo faixa inicial não pode ser maior que o campo faixa final!"), mtError);
    // A reason of 14 characters is refused and one of 15 passes. Blanks are counted, since the
    // text is not trimmed.
    if (q->FieldByName("MOTIVO")->AsString().size() < 15)
        recusa(QString::fromUtf8("O Campo motivo deve ser preenchido e ter mais de 15 caracteres!"), mtError);
    if (q->State() == dsBrowse) q->Edit();
    q->FieldByName("CODIGO_EMPRESA")->setValue(empresaEscolhida());
    QString inicial, final_, serie, motivo;
    try {
        inicial = q->FieldByName("NUMERO_INICIAL")->AsString();
        final_ = q->FieldByName("NUMERO_FINAL")->AsString();
        serie = q->FieldByName("SERIE")->AsString();
        motivo = q->FieldByName("MOTIVO")->AsString();
    } catch (const std::exception& e) {
        throw std::runtime_error(
            (QString::fromUtf8("Problemas ao Inutilizar numeração!\r") + QString::fromUtf8(e.what())).toStdString());
    }
    try {
        EnviarInutilizacao(inicial, final_, empresaEscolhida(), serie, motivo);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        recusa(QString::fromUtf8("Problemas ao inutilizar faixa de numeração!\r") + QString::fromUtf8(e.what()),
               mtError);
    }
}

void TF_Inutilizacao_CTe::EnviarInutilizacao(const QString& inicial, const QString& final_, const QVariant& empresa,
                                             const QString& serie, const QString& motivo) {
    hostdb::Session& s = sessao();
    // The columns are read by position further down, from value(0) for the year to value(8) for
    // the delimiter, so their order must not change. The year has two digits and comes from the
    // database clock: "24" in 2024. A null delimiter becomes a bar.
    auto p = s.prepare(QStringLiteral(
        "SELECT TO_CHAR(SYSDATE,'YY') ano, P.EDOC_USUARIO, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_SENHA,"
        "       KARVO.SO_NUMERO(ENT.CPF_CNPJ) CNPJ, P.MENSAGEIRO, NVL(P.EDOC_DELIMITADOR, '|') DELIMITADOR"
        "  FROM KARVO_NFE.PARAMETROS P, KARVO_FIS.EMPRESA E, KARVO_VEN.ENTIDADE ENT"
        " WHERE P.CODIGO_EMPRESA = :empresa AND E.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND ENT.ID_ENTIDADE = :emitente"));
    p->bind(QStringLiteral("empresa"), empresa);
    p->bind(QStringLiteral("emitente"), Q_inutilizacaoCTe->FieldByName("ID_ENTIDADE_EMIT")->Value());
    p->execute();
    if (!p->next()) {
        const QString texto = QString::fromUtf8("Parâmetros não cadastrados para empresa ") + empresa.toString() +
                              QString::fromUtf8("! Por Favor verifique!");
        MessageDlg(texto, mtError, mbOK);
        throw std::runtime_error(texto.toStdString());
    }
    const QString ano = p->value(0).toString();
    Q_BuscaEntidade->Close();
    Q_BuscaEntidade->ParamByName("id_entidade")->setValue(Q_inutilizacaoCTe->FieldByName("ID_ENTIDADE_EMIT")->Value());
    Q_BuscaEntidade->Open();
    const QString cnpj = Q_BuscaEntidade->FieldByName("CNPJ")->AsString();
    // A company whose MENSAGEIRO is anything but "M" stops here, before a request is sent or a row
    // is stored.
    if (p->value(7).toString() != u"M") {
        const QString texto = QString::fromUtf8(
            "A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para ambientes de produção o serviço "
            "de Inutilização de CT-e será desativado pela SEFAZ conforme Norma Técnica 2023.001");
        MessageDlg(texto, mtError, mbOK);
        throw std::runtime_error(texto.toStdString());
    }
    edoc::manager::ClienteManager manager(s.path());
    // The order is host, port, group, user, password, delimiter and CNPJ, which differs from the
    // order of the SELECT. The user, for one, is column 1 but goes fourth.
    manager.configurar({p->value(2), p->value(3), p->value(4), p->value(1), p->value(5), p->value(8), cnpj});
    ServerURL = manager.ServerURL();
    // One list feeds both forms of the request, so the separate fields and the "arquivo" text
    // carry the same values.
    const QList<std::pair<QString, QString>> campos = {{"Ano", ano},   {"cnpj", cnpj},          {"Serie", serie},
                                                       {"CTIni", inicial}, {"CTFin", final_}, {"Justificativa", motivo}};
    QStringList arquivo, formulario;
    for (const auto& [nome, valor] : campos) {
        arquivo << nome + u'=' + valor;
        // Encoding keeps a value from breaking the form: "erro de serie" becomes
        // "erro%20de%20serie", and an ampersand in the reason cannot start a new field.
        formulario << nome + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(valor));
    }
    // The lines of arquivo hold plain values, and the joined text is encoded as a whole, so its
    // own equals signs and line ends stay inside this one field.
    formulario << QStringLiteral("arquivo=") +
                      QString::fromLatin1(QUrl::toPercentEncoding(CodificaURL(arquivo.join(QStringLiteral("\r\n")))));
    const QString retorno = manager.post(QStringLiteral("/ManagerAPIWeb/cte/inutiliza"), formulario);
    // This throws on any reply that is not approved, so the next call stores accepted ranges
    // alone.
    validaException(retorno);
    validaRetornoInutilizacao(retorno);
}

void TF_Inutilizacao_CTe::validaException(const QString& retorno) {
    // An empty reply gets its own text, since motivoRecusa would return an empty one and leave the
    // user without a reason.
    if (retorno.trimmed().isEmpty()) throw std::runtime_error("resposta vazia do Manager eDoc");
    if (!edoc::inutilizacaoAprovada(retorno)) throw std::runtime_error(edoc::motivoRecusa(retorno).toStdString());
}

void TF_Inutilizacao_CTe::registraAprovacao(const QString& retorno) {
    const TDataSet* q = Q_inutilizacaoCTe;
    // For example "serie=1 inicial=10 final=12 emitente=7 empresa=3". The company comes from the
    // combo box, so the log keeps it even where BeforePost clears it in the row.
    const QString faixa = QStringLiteral("serie=%1 inicial=%2 final=%3 emitente=%4 empresa=%5")
                              .arg(q->FieldByName("SERIE")->AsString(), q->FieldByName("NUMERO_INICIAL")->AsString(),
                                   q->FieldByName("NUMERO_FINAL")->AsString(),
                                   q->FieldByName("ID_ENTIDADE_EMIT")->AsString(), empresaEscolhida().toString());
    sessao().execute(QStringLiteral("BEGIN KARVO_MAT.PKG_INTEGRACAO_LOG.INSERIR_LOG(0, 'CTE_INUTILIZACAO', :chave, "
                                    "'102', :envio, :retorno, :retorno, 0, NULL); END;"),
                     {{QStringLiteral("chave"), protocolo_}, {QStringLiteral("envio"), faixa},
                      {QStringLiteral("retorno"), retorno}});
}

// The range is already void at the tax authority when this starts. A failure while storing is
// therefore reported with the protocol, so that the user does not take the range for unused.
void TF_Inutilizacao_CTe::validaRetornoInutilizacao(const QString& retorno) {
    const edoc::RetornoInutilizacao r = edoc::leRetornoInutilizacao(retorno);
    setarProtocolo(r.protocolo);
    setarRetorno(r.texto);
    TDataSet* q = Q_inutilizacaoCTe;
    try {
        registraAprovacao(retorno);
        if (q->State() == dsBrowse) q->Edit();
        q->FieldByName("NUMERO_PROTOCOLO")->setValue(r.protocolo);
        TDatabase* db = TDatabase::FindDatabase("Data_Base");
        // A transaction already open is used as it is, and the Commit below then ends that one
        // too.
        if (!db->InTransaction()) db->StartTransaction();
        try {
            // Post moves the row into the cache, ApplyUpdates runs the INSERT, and Commit makes it
            // lasting. CommitUpdates clears the cache after that, so a failed commit does not mark
            // the row as stored.
            q->Post();
            q->ApplyUpdates();
            db->Commit();
        } catch (...) {
            if (db->InTransaction()) db->Rollback();
            throw;
        }
        q->CommitUpdates();
    } catch (const std::exception& e) {
        throw std::runtime_error(
            (QString::fromUtf8("A faixa foi inutilizada na SEFAZ (protocolo ") + r.protocolo +
             QString::fromUtf8("), mas o registro não foi gravado: ") + QString::fromUtf8(e.what()))
                .toStdString());
    }
    // Read before Append, which moves the dataset to a new row without these values.
    const QVariant emitente = q->FieldByName("ID_ENTIDADE_EMIT")->Value();
    // The next range starts with the same emitter, so that its list stays shown.
    q->Append();
    q->FieldByName("ID_ENTIDADE_EMIT")->setValue(emitente);
    MessageDlg(r.texto, mtInformation, mbOK);
    for (const char* campo : {"SERIE", "NUMERO_INICIAL", "NUMERO_FINAL", "MOTIVO"}) q->FieldByName(campo)->Clear();
    // Reopened after the commit, so that the range just voided appears in the list.
    Q_Inutilizacoes->Close();
    Q_Inutilizacoes->ParamByName("id_entidade_emit")->setValue(emitente);
    Q_Inutilizacoes->Open();
}
