/*
 * Turns a grid of criteria into a WHERE clause with bound parameters and applies it to the list's
 * own query. The rows live in Q_Criterio, a dataset that only serves as an editing buffer;
 * DBCtrlGrid1 edits them, and monta reads them from first to last. Filtro drives the whole run: it
 * loads the field names, shows the dialog, has monta build the text, tries it on QryTeste and only
 * then changes and reopens the target. Marker lines in the SQL show where an earlier filter and
 * the sort begin, so a new filter replaces the old one. If the target does not open with the new
 * text, its former text and parameters are put back.
 */
#include "framework/search/filtro_global2.h"

#include "framework/forms/base_layout.h"
#include "framework/search/componente.h"
#include "framework/search/criterios_grade.h"
#include "framework/search/pesquisa_sql.h"

#include <data/data.h>
#include <ui/lang.h>
#include <ui/services.h>

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// These names are stored in the rows and compared as text, so they must agree with the keys in
// operadorSql and the branches in monta.
const QStringList Operadores{"CONTENDO", "DENTRO", "DIFERENTE",   "ENTRE", "FINALIZADO",  "IGUAL",
                             "INICIADO", "MAIOR",  "MAIOR IGUAL", "MENOR", "MENOR IGUAL", "NULO"};

// INICIADO, FINALIZADO and CONTENDO share LIKE; monta makes the difference by where it puts the %.
// NULO gives a complete test that takes no value, and an unknown name gives an empty string.
QString operadorSql(const QString& o) {
    static const QMap<QString, QString> mapa{{"IGUAL", "="},        {"DIFERENTE", "<>"},    {"MAIOR", ">"},
                                             {"MAIOR IGUAL", ">="}, {"MENOR", "<"},         {"MENOR IGUAL", "<="},
                                             {"INICIADO", "LIKE"},  {"FINALIZADO", "LIKE"}, {"CONTENDO", "LIKE"},
                                             {"ENTRE", "BETWEEN"},  {"NULO", "IS NULL"},    {"DENTRO", "IN"}};
    return mapa.value(o);
}

// A typed date that is no date stops the filter.
struct DataInvalida {};

// Gives a value of the field's type for binding. A number that cannot be read is passed on as
// typed, while a bad date throws DataInvalida, which Filtro reports.
QVariant valorDoCampo(TFieldType tipo, const QString& texto) {
    if (pesquisa::campoNumero(tipo)) {
        // A number as TF_FiltroGlobal reads it ("1.234,5", "12,5" or "12.5"); else the text as typed.
        double numero = 0;
        bool ok = data::tryStrToFloat(texto, numero);
        if (!ok && !texto.contains(QLatin1Char(','))) numero = texto.toDouble(&ok);
        return ok ? QVariant(numero) : QVariant(texto);
    }
    if (!pesquisa::campoData(tipo)) return texto;
    // The first format needs two digits for day and month, the second also takes 5/3/2024. The
    // year needs four digits, so 05/03/24 is refused, as is an empty text.
    QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) d = QDate::fromString(texto, QStringLiteral("d/M/yyyy"));
    if (!d.isValid()) throw DataInvalida{};
    return QDateTime(d, QTime(0, 0));
}

// Runs after the SQL is set, matching by name. Old parameters that the new text no longer contains
// are skipped; the names in valores were written into that text by monta and are looked up
// directly.
void poeValores(TQuery* q, const TParams& mantidos, const std::vector<std::pair<QString, QVariant>>& valores) {
    for (int i = 0; i < mantidos.Count(); ++i)
        if (TParam* p = q->Params().FindParam(mantidos[i]->Name())) p->Assign(*mantidos[i]);
    for (const auto& [nome, valor] : valores) q->ParamByName(nome)->setValue(valor);
}

}  // namespace

// The parts of the new query: linhas holds the text up to the end of the WHERE, cauda the sort
// from its marker on, and valores each new parameter name with its value. criterios turns true
// with the first row and decides whether a connector is needed.
struct TF_FiltroGlobal2::Montagem {
    QStringList linhas;
    QStringList cauda;
    std::vector<std::pair<QString, QVariant>> valores;
    bool criterios = false;
};

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget* owner) : TFilter5(owner) {
    setObjectName("F_FiltroGlobal2");
    setCaption(QStringLiteral("Filtro"));

    Q_Criterio = fw::componente<TQuery>(this, "Q_Criterio");
    Q_Criterio->setDatabaseName(QStringLiteral("Data_Base"));
    // Returns no rows; it is there to give the grid its five columns. The RPAD widths match the
    // field sizes set below.
    Q_Criterio->SQL().Add(
        "SELECT RPAD(' ', 2) CONECTOR, RPAD(' ', 30) CAMPO, RPAD(' ', 15) OPERADOR, RPAD(' ', 40) VALOR1, "
        "RPAD(' ', 40) VALOR2 FROM DUAL WHERE 1 = 0");
    for (auto [nome, tamanho] :
         {std::pair{"CONECTOR", 2}, {"CAMPO", 30}, {"OPERADOR", 15}, {"VALOR1", 40}, {"VALOR2", 40}})
        Q_Criterio->AddField<TStringField>(nome)->setSize(tamanho);
    // With cached updates the inserted and deleted rows stay in memory. The update statements
    // below are mere SQL comments, present so that the dataset can be edited, and nothing in this
    // class applies them.
    Q_Criterio->setCachedUpdates(true);
    Upd_Criterio = fw::componente<TUpdateSQL>(this, "Upd_Criterio");
    Upd_Criterio->ModifySQL().Add(QStringLiteral("/* inserido para permitir alterar */"));
    Upd_Criterio->InsertSQL().Add(QStringLiteral("/* inserido para permitir inserir */"));
    Upd_Criterio->DeleteSQL().Add(QStringLiteral("/* inserido para permitir excluir */"));
    Q_Criterio->setUpdateObject(Upd_Criterio);
    Q_Criterio->OnNewRecord = [this](TDataSet* d) { Q_CriterioNewRecord(d); };
    DS_Criterio = fw::componente<TDataSource>(this, "DS_Criterio");
    DS_Criterio->setDataSet(Q_Criterio);

    QryTeste = fw::componente<TQuery>(this, "QryTeste");
    QryTeste->setDatabaseName(QStringLiteral("Data_Base"));

    GroupBox1 = fw::componente<TGroupBox>(this, "GroupBox1", QStringLiteral("Critério de Seleção"));
    auto* caixa = new QVBoxLayout(GroupBox1);
    DBCtrlGrid1 = new fw::CriteriosGrade(GroupBox1, DS_Criterio, 8);
    DBCtrlGrid1->setObjectName("DBCtrlGrid1");
    DBCtrlGrid1->setOperadores(Operadores);
    caixa->addWidget(DBCtrlGrid1, 1);
    auto* navegador = new QHBoxLayout;
    DBNavigator1Insert = fw::componente<TSpeedButton>(GroupBox1, "DBNavigator1Insert");
    DBNavigator1Insert->setText(QStringLiteral("+"));
    // Posts at once, so a new row is already complete with the defaults from Q_CriterioNewRecord.
    DBNavigator1Insert->OnClick = [this](QObject*) {
        if (!Q_Criterio->Active()) Q_Criterio->Open();
        Q_Criterio->Insert();
        Q_Criterio->Post();
    };
    DBNavigator1Delete = fw::componente<TSpeedButton>(GroupBox1, "DBNavigator1Delete");
    DBNavigator1Delete->setText(QStringLiteral("−"));
    DBNavigator1Delete->OnClick = [this](QObject*) {
        if (Q_Criterio->Active() && !Q_Criterio->IsEmpty()) Q_Criterio->Delete();
    };
    for (TSpeedButton* b : {DBNavigator1Insert, DBNavigator1Delete}) {
        b->setFixedSize(28, 24);
        navegador->addWidget(b);
    }
    navegador->addStretch(1);
    caixa->addLayout(navegador);
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 8, 8, 8);
    corpo->addWidget(GroupBox1);
    fw::layoutOf(this)->addLayout(corpo, 1);
    setFixedSize(700, 380);

    fw::caption(siLang_Filter5, "F_FiltroGlobal2", {"Filtro", "Filtro", "Filter"});
    fw::caption(siLang_Filter5, "GroupBox1", {"Critério de Seleção", "Criterio de Selección", "Selection Criteria"});
    fw::caption(siLang_Filter5, "L_Campo", {"Campo", "Campo", "Field"});
    fw::caption(siLang_Filter5, "L_Operador", {"Operador", "Operador", "Operator"});
    fw::caption(siLang_Filter5, "L_Valor", {"Valor", "Valor", "Value"});
    siLang_Filter5->Hint("DBNavigator1Insert", "Inserir critério", "Insertar criterio", "Insert criterion");
    siLang_Filter5->Hint("DBNavigator1Delete", "Excluir critério", "Eliminar criterio", "Delete criterion");
}

void TF_FiltroGlobal2::Q_CriterioNewRecord(TDataSet* DataSet) {
    DataSet->FieldByName(QStringLiteral("CONECTOR"))->setAsString(QStringLiteral("E"));
    DataSet->FieldByName(QStringLiteral("OPERADOR"))->setAsString(QStringLiteral("IGUAL"));
    TField* campo = DataSet->FieldByName(QStringLiteral("CAMPO"));
    // CampoDefault is the first field of the target, set by Filtro before the dialog shows. A
    // field already filled in is kept.
    if (campo->AsString().trimmed().isEmpty()) campo->setAsString(CampoDefault);
}

// Builds the new text from copia without changing the target, which is only asked for its field
// types and parameter names. It does move the cursor of Q_Criterio.
TF_FiltroGlobal2::Montagem TF_FiltroGlobal2::monta(TQuery* alvo, const QStringList& copia) const {
    Montagem m;
    m.linhas = copia;
    const int order = pesquisa::ultimaLinha(TStrings(copia), pesquisa::MarcaOrderBy);
    if (order >= 0) {
        m.cauda = m.linhas.mid(order);
        m.linhas = m.linhas.mid(0, order);
    }
    const int where = pesquisa::ultimaLinha(TStrings(m.linhas), pesquisa::MarcaWhere);
    if (where >= 0) m.linhas = m.linhas.mid(0, where);

    int numero = 0;
    // Gives out FILTRO_1, FILTRO_2 and so on, skipping names the target already uses. If the
    // present filter has FILTRO_1 and FILTRO_2, the next one starts at FILTRO_3, so a kept value
    // never lands in a new parameter.
    auto parametro = [&](const QVariant& valor) {
        QString nome;
        do nome = QStringLiteral("FILTRO_%1").arg(++numero);
        while (alvo->Params().FindParam(nome));
        m.valores.emplace_back(nome, valor);
        return QLatin1Char(':') + nome;
    };
    auto texto = [](TDataSet* d, const char* campo) {
        return d->FieldByName(QString::fromLatin1(campo))->AsString().trimmed();
    };
    for (Q_Criterio->First(); !Q_Criterio->Eof(); Q_Criterio->Next()) {
        const QString campo = texto(Q_Criterio, "CAMPO");
        const QString operador = texto(Q_Criterio, "OPERADOR");
        const QString valor1 = texto(Q_Criterio, "VALOR1");
        const TField* f = alvo->FindField(campo);
        const TFieldType tipo = f ? f->DataType() : ftUnknown;
        QString conector;
        // The first row written has no connector, whatever it holds. No parentheses are added, so
        // AND binds first: A OU B E C means A OR (B AND C).
        if (m.criterios) conector = texto(Q_Criterio, "CONECTOR") == QLatin1String("OU") ? "OR" : "AND";
        QString valores;
        // A typed '%' or '_' is searched as itself.
        const QString literal = pesquisa::escapaCuringas(valor1);
        // The three LIKE forms bind text whatever the field's type. The added % stays outside the
        // escaping and works as a wildcard: ANA is bound as ANA%, %ANA or %ANA%.
        if (operador == QLatin1String("INICIADO"))
            valores = parametro(literal + QLatin1Char('%')) + pesquisa::ClausulaEscape;
        else if (operador == QLatin1String("FINALIZADO"))
            valores = parametro(QLatin1Char('%') + literal) + pesquisa::ClausulaEscape;
        else if (operador == QLatin1String("CONTENDO"))
            valores = parametro(QLatin1Char('%') + literal + QLatin1Char('%')) + pesquisa::ClausulaEscape;
        else if (operador == QLatin1String("ENTRE"))
            valores = parametro(valorDoCampo(tipo, valor1)) + QStringLiteral(" AND ") +
                      parametro(valorDoCampo(tipo, texto(Q_Criterio, "VALOR2")));
        else if (operador == QLatin1String("DENTRO")) {
            // One parameter for each item: "1, 2,3" gives (:FILTRO_1, :FILTRO_2, :FILTRO_3) when
            // those names are free. The comma always separates, so 12,5 is read as the two items
            // 12 and 5.
            QStringList lista;
            for (const QString& item : valor1.split(QLatin1Char(',')))
                lista << parametro(valorDoCampo(tipo, item.trimmed()));
            valores = QLatin1Char('(') + lista.join(QStringLiteral(", ")) + QLatin1Char(')');
        } else if (operador != QLatin1String("NULO"))
            valores = parametro(valorDoCampo(tipo, valor1));
        // Written once, before the first criterion. With no rows there is neither marker nor
        // WHERE, so confirming an empty grid removes the earlier filter.
        if (!m.criterios) m.linhas << pesquisa::MarcaWhere << QStringLiteral("WHERE ");
        m.criterios = true;
        QString linha = conector + QStringLiteral("  ") + pesquisa::entreAspas(campo) + QLatin1Char(' ') +
                        operadorSql(operador);
        // valores is empty for NULO, whose line ends with IS NULL.
        if (!valores.isEmpty()) linha += QLatin1Char(' ') + valores;
        m.linhas << linha;
    }
    return m;
}

// Changes the target only after the dialog is confirmed and the trial succeeds. OK tells the
// caller whether the new filter is in force.
void TF_FiltroGlobal2::Filtro(TQuery*& MTable) {
    TQuery* alvo = MTable;
    QStringList campos;
    for (int i = 0; i < alvo->FieldCount(); ++i) campos << alvo->Fields(i)->FieldName();
    DBCtrlGrid1->setCampos(campos);
    CampoDefault = campos.value(0);
    // Taken before the SQL changes, since the values are needed three times: for the trial, for
    // the new text and for going back.
    const TParams mantidos = alvo->Params();
    ParametersValues.clear();
    for (int i = 0; i < mantidos.Count(); ++i) ParametersValues << mantidos[i]->Value();
    const QStringList copia = alvo->SQL().toList();
    // Opened only when closed, so the criteria of an earlier run are still in the grid.
    if (!Q_Criterio->Active()) Q_Criterio->Open();
    Q_Criterio->First();
    OK = false;
    if (ShowModal() != mrOk) return;

    Montagem m;
    try {
        m = monta(alvo, copia);
    } catch (const DataInvalida&) {
        MessageDlg(QStringLiteral("Data Inválida!\nFormato válido : DD/MM/AAAA"), mtError, mbOK);
        return;
    }

    bool valido = false;
    try {
        QryTeste->Close();
        // The trial reads every row as the list will: a criterion that fails
        // on some row fails here, not when the list opens.
        QryTeste->SQL().Assign(QStringList{QStringLiteral("SELECT COUNT(*) FROM (")} + m.linhas + m.cauda +
                               QStringList{QStringLiteral(") FILTRO_TESTE")});
        // The trial needs the list's own values as well as the new ones, because the base text may
        // have parameters too.
        poeValores(QryTeste, mantidos, m.valores);
        QryTeste->Open();
        valido = QryTeste->Active();
    } catch (const std::exception&) {
    }
    // Reached after success and failure alike; the trial's result is of no further use.
    QryTeste->Close();
    if (!valido) {
        MessageDlg(QStringLiteral("Erro no Critério de Seleção!"), mtError, mbOK);
        return;
    }
    // First step that touches the target. Up to here each return leaves the list open with its old
    // contents.
    alvo->Close();
    alvo->SQL().Assign(m.linhas + m.cauda);
    poeValores(alvo, mantidos, m.valores);
    try {
        alvo->Open();
    } catch (const std::exception&) {
        // The list comes back as it was.
        alvo->Close();
        alvo->SQL().Assign(copia);
        // The empty list means that only the kept parameters are set; the restored text has none
        // of the new names.
        poeValores(alvo, mantidos, {});
        alvo->Open();
        MessageDlg(QStringLiteral("Erro no Critério de Seleção!"), mtError, mbOK);
        return;
    }
    // The one place where OK becomes true, after the target has opened with the new text.
    OK = true;
}
