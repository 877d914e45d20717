/*
 * Builds a query text from a free-form condition and a sort list, and tries it on the database
 * before giving it back. Callers enter through executaFiltroGlobal, which loads the dialog and
 * calls Filtro; Filtro fills the field lists from the target query and then either shows the
 * dialog or, when hidden, goes straight to monta. The operator buttons only append SQL text to
 * MemoWhere, so that memo is the single source of the condition. ListBox2 and ListBox3 share the
 * sortable fields between them, and the order in ListBox3 is the sort order. The target query is
 * only read here; applying the returned text is left to the caller.
 */
#include "framework/search/filtro_global.h"

#include "framework/forms/base_layout.h"
#include "framework/search/componente.h"
#include "framework/search/pesquisa_sql.h"
#include "framework/routines/sql_guard.h"

#include <data/data.h>
#include <ui/lang.h>
#include <ui/services.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// Marks a descending entry of ListBox3. adiciona appends it, remove strips it, Filtro compares
// with it and monta moves it out of the quotes. The replacement in monta spells the suffix out
// again, so the two must change together.
const QString Desc = QStringLiteral(" desc");

// Gives a list that keeps itself in alphabetical order, which suits the field lists to choose
// from. ListBox3 is not made with it, because there the position of an entry has a meaning.
QListWidget* lista(QWidget* pai, const char* nome) {
    auto* l = fw::componente<QListWidget>(pai, nome);
    l->setSortingEnabled(true);
    return l;
}

TLabel* rotulo(QWidget* pai, const char* nome, const char* texto) {
    return fw::componente<TLabel>(pai, nome, QString::fromUtf8(texto));
}

// Reads the texts from top to bottom; for ListBox3 this is the sort precedence, first key first.
QStringList itens(const QListWidget* l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
}

// Shared by the two ways a criterion can fail in monta: refused by the condition check, or refused
// by the database.
void erroFiltro(const QString& mensagem) {
    MessageDlg(QStringLiteral("Erro no filtro!\nVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\n") + mensagem,
               mtError, mbOK);
}

}  // namespace

TF_FiltroGlobal::TF_FiltroGlobal(QWidget* owner) : TFilter(owner) {
    setObjectName("F_FiltroGlobal");
    setCaption(QStringLiteral("Filtro"));
    // The trial runs on a query of its own, so the list's query stays open and unchanged while a
    // condition is tested.
    Query1 = fw::componente<TQuery>(this, "Query1");
    Query1->setDatabaseName(QStringLiteral("Data_Base"));

    PageControl1 = fw::componente<TPageControl>(this, "PageControl1");
    TabSheet1 = fw::componente<TTabSheet>(PageControl1, "TabSheet1", QStringLiteral("Critério de Seleção"));
    TabSheet2 = fw::componente<TTabSheet>(PageControl1, "TabSheet2", QStringLiteral("Classificação"));
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(6, 6, 6, 6);
    corpo->addWidget(PageControl1);
    fw::layoutOf(this)->addLayout(corpo, 1);

    // Condition page: fields, condition text, operators.
    auto* p1 = new QGridLayout(TabSheet1);
    ListBox1 = lista(TabSheet1, "ListBox1");
    ListBox1->setFixedWidth(190);
    MemoWhere = fw::componente<TMemo>(TabSheet1, "MemoWhere");
    B_Limpar = fw::componente<TButton>(TabSheet1, "B_Limpar", QStringLiteral("&Limpar"));
    B_Restaurar = fw::componente<TButton>(TabSheet1, "B_Restaurar", QStringLiteral("&Restaurar"));
    GroupBox1 = fw::componente<TGroupBox>(TabSheet1, "GroupBox1", QStringLiteral("Operadores"));
    auto* ops = new QGridLayout(GroupBox1);
    // Places a button in the operator grid, which is six columns wide; largura is the number of
    // columns it spans. The object name is set by hand because the button is made with plain new,
    // and the caption calls further down use the same names.
    auto botao = [&](const char* nome, const char* texto, int linha, int coluna, int largura = 1) {
        auto* b = new TButton(GroupBox1, QString::fromUtf8(texto));
        b->setObjectName(nome);
        b->setMinimumWidth(44);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        ops->addWidget(b, linha, coluna, 1, largura);
        return b;
    };
    B_Igual = botao("B_Igual", "=", 0, 0);
    B_Diferente = botao("B_Diferente", "<>", 0, 1);
    B_Menor = botao("B_Menor", "<", 0, 2);
    B_Maior = botao("B_Maior", ">", 0, 3);
    B_MenorIgual = botao("B_MenorIgual", "<=", 0, 4);
    B_MaiorIgual = botao("B_MaiorIgual", ">=", 0, 5);
    B_Iniciado = botao("B_Iniciado", "Iniciado por", 1, 0, 2);
    B_Contendo = botao("B_Contendo", "Contendo", 1, 2, 2);
    B_Finalizado = botao("B_Finalizado", "Finalizado por", 1, 4, 2);
    B_Periodo = botao("B_Periodo", "Período", 2, 0, 2);
    B_E = botao("B_E", "E", 2, 2);
    B_OU = botao("B_OU", "OU", 2, 3);
    B_AbreParenteses = botao("B_AbreParenteses", "(", 2, 4);
    B_FechaParenteses = botao("B_FechaParenteses", ")", 2, 5);
    auto* limpar = new QHBoxLayout;
    limpar->addWidget(B_Limpar);
    limpar->addWidget(B_Restaurar);
    limpar->addStretch(1);
    p1->addWidget(rotulo(TabSheet1, "Label1", "Campos disponíveis"), 0, 0);
    p1->addWidget(rotulo(TabSheet1, "Label2", "Critério"), 0, 1);
    p1->addWidget(ListBox1, 1, 0, 3, 1);
    p1->addWidget(MemoWhere, 1, 1);
    p1->addLayout(limpar, 2, 1);
    p1->addWidget(GroupBox1, 3, 1);
    p1->setColumnStretch(1, 1);
    p1->setRowStretch(1, 1);

    // Sort page.
    auto* p2 = new QGridLayout(TabSheet2);
    ListBox2 = lista(TabSheet2, "ListBox2");
    // Unsorted on purpose: automatic sorting would rearrange the keys and so change the resulting
    // order by.
    ListBox3 = fw::componente<QListWidget>(TabSheet2, "ListBox3");
    CheckBox1 = fw::componente<TCheckBox>(TabSheet2, "CheckBox1", QStringLiteral("Decrescente"));
    B_Adiciona = fw::componente<TButton>(TabSheet2, "B_Adiciona", QStringLiteral("&Adiciona >>"));
    B_Remove = fw::componente<TButton>(TabSheet2, "B_Remove", QStringLiteral("<< &Remove"));
    auto* meio = new QVBoxLayout;
    meio->addStretch(1);
    for (QWidget* w :
         {static_cast<QWidget*>(CheckBox1), static_cast<QWidget*>(B_Adiciona), static_cast<QWidget*>(B_Remove)})
        meio->addWidget(w);
    meio->addStretch(1);
    p2->addWidget(rotulo(TabSheet2, "Label3", "Campos disponíveis"), 0, 0);
    p2->addWidget(rotulo(TabSheet2, "Label4", "Classificar por"), 0, 2);
    p2->addWidget(ListBox2, 1, 0);
    p2->addLayout(meio, 1, 1);
    p2->addWidget(ListBox3, 1, 2);

    B_Limpar->OnClick = [this](QObject*) { MemoWhere->clear(); };
    // StrWhere is taken by Filtro before the dialog shows, so this goes back to the text the
    // dialog opened with, dropping everything typed or appended since.
    B_Restaurar->OnClick = [this](QObject*) { MemoWhere->setText(StrWhere); };
    for (auto [b, titulo, op] : {std::tuple{B_Igual, "Valor igual a", "="},
                                 {B_Diferente, "Diferente de", "<>"},
                                 {B_Menor, "Menor que", "<"},
                                 {B_Maior, "Maior que", ">"},
                                 {B_MenorIgual, "Menor ou igual a", "<="},
                                 {B_MaiorIgual, "Maior ou igual a", ">="}}) {
        // The strings are made here and captured by value, because the loop variables are gone by
        // the time a button is clicked. The operator goes into the condition exactly as written in
        // the table above.
        const QString t = QString::fromUtf8(titulo), o = QString::fromUtf8(op);
        b->OnClick = [this, t, o](QObject*) { comparacao(t, o); };
    }
    // The two flags say whether a % goes before and after the typed text: false, true gives ABC%,
    // true, true gives %ABC% and true, false gives %ABC.
    B_Iniciado->OnClick = [this](QObject*) { semelhanca(B_Iniciado, false, true); };
    B_Contendo->OnClick = [this](QObject*) { semelhanca(B_Contendo, true, true); };
    B_Finalizado->OnClick = [this](QObject*) { semelhanca(B_Finalizado, true, false); };
    B_Periodo->OnClick = [this](QObject*) { periodo(); };
    // The appended words are SQL and stay the same whatever language the button captions are shown
    // in.
    B_E->OnClick = [this](QObject*) { acrescenta(QStringLiteral(" AND ")); };
    B_OU->OnClick = [this](QObject*) { acrescenta(QStringLiteral(" OR ")); };
    B_AbreParenteses->OnClick = [this](QObject*) { acrescenta(QStringLiteral(" ( ")); };
    B_FechaParenteses->OnClick = [this](QObject*) { acrescenta(QStringLiteral(" ) ")); };
    B_Adiciona->OnClick = [this](QObject*) { adiciona(); };
    B_Remove->OnClick = [this](QObject*) { remove(); };
    connect(ListBox2, &QListWidget::itemDoubleClicked, this, [this] { ui::guarded(this, [this] { adiciona(); }); });
    connect(ListBox3, &QListWidget::itemDoubleClicked, this, [this] { ui::guarded(this, [this] { remove(); }); });
    resize(720, 440);

    // The texts run in the order Portuguese, Spanish, English. The symbols of the comparison
    // buttons and the parentheses need no translation and are left out.
    TsiLang* l = siLang_Filter;
    fw::caption(l, "F_FiltroGlobal", {"Filtro", "Filtro", "Filter"});
    fw::caption(l, "TabSheet1", {"Critério de Seleção", "Criterio de Selección", "Selection Criteria"});
    fw::caption(l, "TabSheet2", {"Classificação", "Clasificación", "Sorting"});
    fw::caption(l, "Label1", {"Campos disponíveis", "Campos disponibles", "Available fields"});
    fw::caption(l, "Label3", {"Campos disponíveis", "Campos disponibles", "Available fields"});
    fw::caption(l, "Label2", {"Critério", "Criterio", "Criterion"});
    fw::caption(l, "Label4", {"Classificar por", "Clasificar por", "Sort by"});
    fw::caption(l, "B_Limpar", {"&Limpar", "&Limpiar", "C&lear"});
    fw::caption(l, "B_Restaurar", {"&Restaurar", "&Restaurar", "&Restore"});
    fw::caption(l, "GroupBox1", {"Operadores", "Operadores", "Operators"});
    fw::caption(l, "B_Iniciado", {"Iniciado por", "Iniciado por", "Starting with"});
    fw::caption(l, "B_Contendo", {"Contendo", "Conteniendo", "Containing"});
    fw::caption(l, "B_Finalizado", {"Finalizado por", "Finalizado por", "Ending with"});
    fw::caption(l, "B_Periodo", {"Período", "Período", "Period"});
    fw::caption(l, "B_E", {"E", "Y", "AND"});
    fw::caption(l, "B_OU", {"OU", "O", "OR"});
    fw::caption(l, "CheckBox1", {"Decrescente", "Descendente", "Descending"});
    fw::caption(l, "B_Adiciona", {"&Adiciona >>", "&Agrega >>", "&Add >>"});
    fw::caption(l, "B_Remove", {"<< &Remove", "<< &Quita", "<< &Remove"});
}

// Entries keep their " desc" suffix, so the text can be stored and given back to setClassificarPor
// without losing the direction.
QString TF_FiltroGlobal::ClassificarPor() const { return pesquisa::textoVirgulas(itens(ListBox3)); }

// Replaces the whole sort list but leaves ListBox2 alone. It has to run before Filtro, which fills
// ListBox2 with the fields not found here.
void TF_FiltroGlobal::setClassificarPor(const QString& commaText) {
    ListBox3->clear();
    ListBox3->addItems(pesquisa::itensVirgulas(commaText));
}

// A list can have a current item that is not selected, so both are checked. An empty result means
// no choice, and each caller tests for it before asking for a value.
QString TF_FiltroGlobal::campoEscolhido() const {
    const QListWidgetItem* i = ListBox1->currentItem();
    return i && i->isSelected() ? i->text() : QString();
}

// Adds at the end of the memo, wherever the cursor was, then moves the cursor there so that typing
// goes on after the new piece. The pieces passed in start with a space, so they do not run into
// the text before them.
void TF_FiltroGlobal::acrescenta(const QString& texto) {
    MemoWhere->setText(MemoWhere->Text() + texto);
    QTextCursor c = MemoWhere->textCursor();
    c.movePosition(QTextCursor::End);
    MemoWhere->setTextCursor(c);
}

// Turns typed text into SQL text according to the field's type in MTable, which Filtro sets.
// Without a table or a matching field the type is ftUnknown, and the value is written as a text
// literal.
QString TF_FiltroGlobal::formata(const QString& campo, const QString& valor) const {
    const TField* f = MTable ? MTable->FindField(campo) : nullptr;
    const TFieldType tipo = f ? f->DataType() : ftUnknown;
    if (pesquisa::campoData(tipo)) {
        QDateTime d;
        if (!data::tryStrToDateTime(valor, d)) {
            MessageDlg(QStringLiteral("Data Inválida!\nEstilo válido : DD/MM/AAAA"), mtError, mbOK);
            // Abort must not return: going on would build the expression from a date that was
            // never read.
            Abort();
        }
        // Only the day is kept; a typed time is dropped. For 5 March 2024 the result is
        // TO_DATE('05/03/2024','DD-MM-YYYY'); Oracle accepts the slashes against the hyphens of
        // the mask.
        return QStringLiteral("TO_DATE('") + d.date().toString(QStringLiteral("dd/MM/yyyy")) +
               QStringLiteral("','DD-MM-YYYY')");
    }
    if (pesquisa::campoNumero(tipo)) {
        double numero = 0;
        bool ok = data::tryStrToFloat(valor, numero);
        // Second chance for a number written with a decimal point, such as 12.5. Text with a comma
        // is left to the first conversion alone.
        if (!ok && !valor.contains(QLatin1Char(','))) numero = valor.trimmed().toDouble(&ok);
        if (!ok) {
            MessageDlg(QStringLiteral("Número Inválido!\nFormato válido : 9999,99"), mtError, mbOK);
            Abort();
        }
        // Written with a point and up to 15 significant digits, so 12,5 goes into the condition as
        // 12.5 and its comma cannot be taken for an SQL separator.
        return QString::number(numero, 'g', 15);
    }
    return pesquisa::literal(valor);
}

// Appends field, operator and value for the six comparison buttons. A blank or cancelled input
// adds nothing. formata runs while the argument is being built, so a value it refuses leaves the
// memo as it was.
void TF_FiltroGlobal::comparacao(const QString& titulo, const QString& operador) {
    const QString campo = campoEscolhido();
    if (campo.isEmpty()) {
        MessageDlg(QStringLiteral("Selecione um campo disponível!"), mtError, mbOK);
        return;
    }
    Valor = InputBox(titulo, campo, QString());
    if (Valor.trimmed().isEmpty()) return;
    acrescenta(QLatin1Char(' ') + pesquisa::entreAspas(campo) + QLatin1Char(' ') + operador + QLatin1Char(' ') +
               formata(campo, Valor));
}

void TF_FiltroGlobal::semelhanca(TButton* botao, bool antes, bool depois) {
    const QString campo = campoEscolhido();
    if (campo.isEmpty()) throw std::runtime_error("Nenhum campo foi selecionado !");
    // A copy of the caption, so removing the & of the keyboard shortcut does not touch the button.
    QString titulo = botao->Caption();
    Valor = InputBox(titulo.remove(QLatin1Char('&')), campo, QString());
    const QString v = Valor.trimmed();
    if (v.isEmpty()) return;
    // The trimmed value goes in as a text pattern whatever the field's type; formata is not used
    // here. ANA under B_Contendo becomes %ANA%.
    const QString padrao = (antes ? QStringLiteral("%") : QString()) + v + (depois ? QStringLiteral("%") : QString());
    acrescenta(QLatin1Char(' ') + pesquisa::entreAspas(campo) + QStringLiteral(" like ") + pesquisa::literal(padrao));
}

// Asks for both ends before writing anything, so giving up on either leaves the condition
// unchanged. BETWEEN includes both ends and, in SQL, finds nothing when the first is greater than
// the second.
void TF_FiltroGlobal::periodo() {
    const QString campo = campoEscolhido();
    if (campo.isEmpty()) {
        MessageDlg(QStringLiteral("Selecione um campo disponível!"), mtError, mbOK);
        return;
    }
    const QString inicial = InputBox(QStringLiteral("Valor Inicial"), campo, QString());
    if (inicial.trimmed().isEmpty()) return;
    const QString final_ = InputBox(QStringLiteral("Valor Final"), campo, QString());
    if (final_.trimmed().isEmpty()) return;
    Valor = final_;
    // Both values are converted before the append, so half a range never reaches the memo.
    const QString de = formata(campo, inicial), ate = formata(campo, final_);
    acrescenta(QLatin1Char(' ') + pesquisa::entreAspas(campo) + QStringLiteral(" BETWEEN ") + de +
               QStringLiteral(" AND ") + ate);
}

// Moves the selected field to the end of the sort list, making it the last key. The direction is
// fixed by the check box at this moment; changing it later does not affect entries already moved.
void TF_FiltroGlobal::adiciona() {
    QListWidgetItem* i = ListBox2->currentItem();
    if (!i || !i->isSelected()) return;
    const QString nome = i->text();
    // takeItem hands the item over to the caller, so it has to be deleted here. Its text was
    // copied first because the item is gone afterwards.
    delete ListBox2->takeItem(ListBox2->row(i));
    ListBox3->addItem(CheckBox1->Checked() ? nome + Desc : nome);
}

void TF_FiltroGlobal::remove() {
    QListWidgetItem* i = ListBox3->currentItem();
    if (!i || !i->isSelected()) return;
    QString nome = i->text();
    delete ListBox3->takeItem(ListBox3->row(i));
    // The name must go back without its direction: "NOME desc" loses 5 characters and returns as
    // NOME. Case is ignored because the sort text can come from the caller.
    if (nome.endsWith(Desc, Qt::CaseInsensitive)) nome.chop(Desc.size());
    ListBox2->addItem(nome);
}

// Needs a target query that already knows its fields, and a sort list and condition set
// beforehand. Gives the new text only when monta succeeds; a cancelled dialog or a failed hidden
// run gives the target's present SQL.
QString TF_FiltroGlobal::Filtro(TQuery*& MainTable, bool Oculto) {
    MTable = MainTable;
    // The target's parameters are copied with name, type and value: monta binds them in the trial,
    // and executaFiltroGlobal returns them with the text.
    ParametersValues.clear();
    for (int i = 0; i < MTable->ParamCount(); ++i) {
        const TParam* p = MTable->Params()[i];
        ParametersValues.push_back({p->Value(), p->Name(), p->DataType()});
    }
    ParametersCount = int(ParametersValues.size());

    QStringList campos;
    for (int i = 0; i < MTable->FieldCount(); ++i) campos << MTable->Fields(i)->FieldName();
    ListBox1->clear();
    ListBox1->addItems(campos);
    ListBox2->clear();
    // A field already in the sort list, in either direction and any case, is not offered again.
    // With fields A, B and C and the entry "b desc", ListBox2 gets A and C.
    const QStringList ordem = itens(ListBox3);
    for (const QString& c : campos)
        if (!ordem.contains(c, Qt::CaseInsensitive) && !ordem.contains(c + Desc, Qt::CaseInsensitive))
            ListBox2->addItem(c);
    StrWhere = MemoWhere->Text();

    // The hidden run applies the stored condition without the dialog, but with the same checks and
    // trial; monta can still show an error message.
    if (Oculto) return monta() ? ResultCommand : MTable->SQL().Text();
    return ShowModal() == mrOk ? ResultCommand : MTable->SQL().Text();
}

void TF_FiltroGlobal::B_OKClick(QObject*) {
    // ModalResult is set only after a successful trial, so after an error the dialog stays open
    // with the text ready to be corrected.
    if (monta()) ModalResult = mrOk;
}

// Checks the condition, composes ResultCommand and runs it once as a count. Both the OK button and
// the hidden run pass through here, so no new text leaves Filtro untried.
bool TF_FiltroGlobal::monta() {
    const QString texto = MemoWhere->Text().trimmed();
    const QString extra = CONDICAO_EXTRA.trimmed();
    try {
        // The condition stays a condition: it may not close its parentheses,
        // end the statement or start another one.
        if (!texto.isEmpty()) routines::exigeCondicao(texto);
        // Each part is checked by itself, before the parentheses are put around it; once joined, a
        // stray parenthesis in one part could be balanced by the other.
        if (!extra.isEmpty()) routines::exigeCondicao(extra);
    } catch (const std::exception& e) {
        erroFiltro(QString::fromUtf8(e.what()));
        return false;
    }
    // The parentheses keep an OR inside its own part. A = 1 OR B = 2 with the extra C = 3 gives (A
    // = 1 OR B = 2) AND (C = 3); without them AND would bind first and the extra condition would
    // miss the rows with A = 1. With both parts empty there is no where at all.
    QString condicao;
    if (!texto.isEmpty() && !extra.isEmpty())
        condicao = "(" + texto + ") AND (" + extra + ")";
    else if (!texto.isEmpty())
        condicao = "(" + texto + ")";
    else if (!extra.isEmpty())
        condicao = "(" + extra + ")";

    QString ordem;
    if (ListBox3->count() > 0) {
        QString lista = ClassificarPor();
        // Moves the direction outside the quotes: "NOME desc" becomes "NOME" desc. Left inside, it
        // would be read as part of the column name.
        lista.replace(QStringLiteral(" desc\""), QStringLiteral("\" desc"), Qt::CaseInsensitive);
        // The marker stands on a line of its own before the order by; TF_FiltroGlobal2 looks for
        // the same marker to separate the sort from the rest of a query.
        ordem = QLatin1Char('\n') + pesquisa::MarcaOrderBy + QStringLiteral("\n order by ") + lista;
    }
    // The base text becomes a subquery, so the condition can use its result columns, including
    // aliases, and does not mix with a where the base already has.
    const QString cabeca = QStringLiteral("SELECT * FROM ( ") + SQL_MAINTABLE + QStringLiteral(") X");
    // Assigned before the trial, so after a failure it holds a text that was not accepted. Filtro
    // reads it only when monta has returned true.
    ResultCommand = cabeca + (condicao.isEmpty() ? QString() : QStringLiteral(" where ") + condicao) + ordem;
    // The trial reads every row as the list will, within the statement time
    // limit: a condition that fails or never ends on some row is told here.
    const QString teste = QStringLiteral("SELECT COUNT(*) FROM (") + ResultCommand + QStringLiteral("\n) FILTRO_TESTE");
    try {
        // Closed before its text changes, since the query may have been used by an earlier try in
        // the same dialog.
        Query1->Close();
        Query1->SQL().setText(teste);
        for (const fw::FiltroGlobalParametro& kp : ParametersValues)
            if (TParam* p = Query1->Params().FindParam(kp.Name)) {
                // The base text can have parameters of its own, and the trial needs the list's
                // values for them. A saved parameter that the new text does not mention is passed
                // over.
                p->setDataType(kp.DataType);
                p->setValue(kp.Value);
            }
        // Only whether the count runs to its end matters; the number itself is not read.
        Query1->Open();
        Query1->Close();
    } catch (const std::exception& e) {
        Query1->Close();
        // Oracle reports a cancelled statement as ORA-01013. It gets a message of its own, while
        // other errors are shown as a mistake in the criterion; both end in false.
        const QString erro = QString::fromUtf8(e.what());
        // Cancelled on the wait: the criterion may well be right.
        if (erro.startsWith(QLatin1String("ORA-01013")))
            MessageDlg(QString::fromUtf8("Teste do filtro cancelado: a consulta foi interrompida antes do fim.\n"
                                         "O critério não foi aplicado."),
                       mtInformation, mbOK);
        else
            erroFiltro(erro);
        return false;
    }
    return true;
}

namespace fw {

// The values kept by the list go in before Filtro runs, because it reads the sort list and the
// memo at once. The answer carries them back so the list can pass them in again next time.
FiltroGlobalResposta executaFiltroGlobal(TQuery*& MainTable, const FiltroGlobalPedido& pedido) {
    auto* f = TForm::Create<TF_FiltroGlobal>(nullptr);
    // Frees the form on every way out, also when Filtro throws. The answer is filled while the
    // form still exists.
    struct Libera {
        TF_FiltroGlobal* f;
        ~Libera() { f->Free(); }
    } libera{f};
    f->SQL_MAINTABLE = pedido.SQL_MAINTABLE;
    f->MemoWhere->setText(pedido.Criterio);
    f->CONDICAO_EXTRA = pedido.CONDICAO_EXTRA;
    f->setClassificarPor(pedido.OrderBy);
    FiltroGlobalResposta r;
    r.Texto = f->Filtro(MainTable, pedido.Oculto);
    r.Parametros = f->ParametersValues;
    // Criterion and sort are read from the controls as they stand at the end, whatever Filtro
    // returned.
    r.Criterio = f->MemoWhere->Text();
    r.OrderBy = f->ClassificarPor();
    r.CONDICAO_EXTRA = f->CONDICAO_EXTRA;
    return r;
}

}  // namespace fw
