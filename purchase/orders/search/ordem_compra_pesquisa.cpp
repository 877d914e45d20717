/*
 * Turns the criteria typed in a search window into parameters of the order list that owns the
 * window. Leaving an entity field resolves its code into an entity id and a name and refuses a
 * code of the wrong kind; the look-up buttons fill the field and then run that same exit handler.
 * The search tests the codes but sends the ids kept by the handlers, so a handler must have run
 * for a code before it is searched. The list's query and its totals are closed, given the same
 * values and opened again.
 */
#include "purchase/orders/search/ordem_compra_pesquisa.h"

#include "purchase/orders/ordem_compra.h"

#include "framework/routines/u_karvo_lookups.h"
#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <ui/dbcontrols.h>
#include <ui/guard.h>
#include <ui/services.h>

#include <QApplication>

TF_OrdemCompraPesquisa* F_OrdemCompraPesquisa = nullptr;

namespace {

// An empty field counts as code 0, which the exit handlers and the search both treat as no filter.
int codigo(const TNumEdit* e) { return e->Value().isNull() ? 0 : e->Value().toInt(); }

// Same order as the boxes returned by Situacoes(): the third box, when ticked, sends RE as
// SITUACAO3.
constexpr const char* kSituacoes[] = {"PE", "FE", "RE", "AC", "AP", "CA"};
// Parameter names in the order of RadioGroup1's items, since the item index picks the one that is
// set to 1.
constexpr const char* kTiposData[] = {"ORDEM_COMPRA", "ABATE", "FECHAMENTO", "EMISSAO"};

}  // namespace

TF_OrdemCompraPesquisa::TF_OrdemCompraPesquisa(QWidget* owner) : TCF_OrdemCompraPesquisa(owner) {
    setObjectName("F_OrdemCompraPesquisa");
    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    Localizar1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    SpeedButton2->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
    SpeedButton3->OnClick = [this](QObject* s) { SpeedButton3Click(s); };
    SpeedButton4->OnClick = [this](QObject* s) { SpeedButton4Click(s); };
    NumEdit4->OnExit = [this](QObject* s) { NumEdit4Exit(s); };
    NumEdit5->OnExit = [this](QObject* s) { NumEdit5Exit(s); };
    NumEdit1->OnExit = [this](QObject* s) { NumEdit1Exit(s); };
    // The enabled test keeps F3 from opening the look-up of a rancher field that liberaOutro has
    // locked.
    auto f3 = [](TSpeedButton* b) {
        return [b](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && b->isEnabled()) b->Click();
        };
    };
    NumEdit4->OnKeyDown = f3(SpeedButton2);
    NumEdit5->OnKeyDown = f3(SpeedButton3);
    NumEdit1->OnKeyDown = f3(SpeedButton4);
    CheckBox7->OnClick = [this](QObject* s) { CheckBox7Click(s); };
}

// Null when the owner is not an order list; the search then does nothing.
TF_OrdemCompra* TF_OrdemCompraPesquisa::Lista() const { return qobject_cast<TF_OrdemCompra*>(Owner()); }

// Showing the window again starts from empty entity filters, so both rancher fields must be
// unlocked too: a lock left from the previous search would have no code behind it.
void TF_OrdemCompraPesquisa::FormShow(QObject*) {
    AbreConsultas();
    DBLookupComboBox1->setKeyValue(0);
    for (TNumEdit* e : {NumEdit4, NumEdit5, NumEdit1}) e->setValue(0);
    for (TLabel* l : {Label6, Label7, Label8}) l->setCaption({});
    liberaOutro(NumEdit1, SpeedButton4, true);
    liberaOutro(NumEdit5, SpeedButton3, true);
}

void TF_OrdemCompraPesquisa::CheckBox7Click(QObject*) { SelecionaData(); }

// Puts the field back to 0 but leaves the resolved id in its member; that is harmless to the
// search, which looks at the code before it uses the id.
void TF_OrdemCompraPesquisa::recusa(TNumEdit* edit, TLabel* nome, const char* texto) {
    MessageDlg(QString::fromUtf8(texto), mtInformation, mbOK);
    edit->setValue(0);
    nome->setCaption({});
    edit->setFocus();
}

void TF_OrdemCompraPesquisa::liberaOutro(TNumEdit* outro, TSpeedButton* botao, bool liberado) {
    outro->setEnabled(liberado);
    outro->setColor(QApplication::palette().color(liberado ? QPalette::Base : QPalette::Button));
    botao->setEnabled(liberado);
}

void TF_OrdemCompraPesquisa::NumEdit4Exit(QObject*) {
    NumEdit4->commitText();
    if (codigo(NumEdit4) == 0) {
        Label6->setCaption("<Todos>");
        return;
    }
    assessor = Entidade(NumEdit4, Label6);
    if (!Relacionada(assessor, "Assessor"))
        recusa(NumEdit4, Label6, "O Código selecionado não é um assessor válido! ");
}

// Both rancher fields store their id in proprietario, so a code in one locks the other. Code 0
// releases the lock and means all ranchers.
void TF_OrdemCompraPesquisa::NumEdit5Exit(QObject*) {
    NumEdit5->commitText();
    if (codigo(NumEdit5) == 0) {
        Label7->setCaption("<Todos>");
        liberaOutro(NumEdit1, SpeedButton4, true);
        return;
    }
    liberaOutro(NumEdit1, SpeedButton4, false);
    proprietario = Entidade(NumEdit5, Label7);
    if (!Relacionada(proprietario, "Pecuarista")) {
        recusa(NumEdit5, Label7, "O Código selecionado não é um pecuarista válido! ");
        // The refusal has set this field back to 0, so the lock taken above has to be undone as
        // well.
        liberaOutro(NumEdit1, SpeedButton4, true);
    }
}

// Mirror of NumEdit5Exit; the search tells the two apart by sending PROPRIETARIO_NOTA as 1 for
// this field.
void TF_OrdemCompraPesquisa::NumEdit1Exit(QObject*) {
    NumEdit1->commitText();
    if (codigo(NumEdit1) == 0) {
        Label8->setCaption("<Todos>");
        liberaOutro(NumEdit5, SpeedButton3, true);
        return;
    }
    liberaOutro(NumEdit5, SpeedButton3, false);
    proprietario = Entidade(NumEdit1, Label8);
    if (!Relacionada(proprietario, "Pecuarista")) {
        recusa(NumEdit1, Label8, "O Código selecionado não é um pecuarista válido! ");
        liberaOutro(NumEdit5, SpeedButton3, true);
    }
}

void TF_OrdemCompraPesquisa::pesquisaEntidade(TNumEdit* edit, const char* tipo) {
    edit->setFocus();
    if (!Q_Tipo_Entidade->Active()) Q_Tipo_Entidade->Open();
    // The type id is a number read from the database, never typed text.
    const qlonglong tipoId = Q_Tipo_Entidade->FieldByName(tipo)->AsFloat();
    const QString sql = QStringLiteral(
                            "SELECT DISTINCT E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ\n"
                            "  FROM KARVO_VEN.ENTIDADE E, KARVO_VEN.RELACIONAMENTO_ENTIDADE R\n"
                            " WHERE R.ID_ENTIDADE = E.ID_ENTIDADE\n"
                            "   AND R.ID_TIPO_ENTIDADE = %1")
                            .arg(tipoId);
    const QVariant escolhido = fw::pesquisaGlobal5(this, sql, 1, 2, 1);
    // A null choice leaves the field, its name and its id as they were.
    if (escolhido.isNull()) return;
    edit->setValue(escolhido);
    // The exit handler is called directly so that a picked code gets the same check, name, id and
    // lock as a typed one.
    if (edit == NumEdit4)
        NumEdit4Exit(edit);
    else if (edit == NumEdit5)
        NumEdit5Exit(edit);
    else
        NumEdit1Exit(edit);
}

void TF_OrdemCompraPesquisa::SpeedButton2Click(QObject*) { pesquisaEntidade(NumEdit4, "Assessor"); }
void TF_OrdemCompraPesquisa::SpeedButton3Click(QObject*) { pesquisaEntidade(NumEdit5, "Pecuarista"); }
void TF_OrdemCompraPesquisa::SpeedButton4Click(QObject*) { pesquisaEntidade(NumEdit1, "Pecuarista"); }

void TF_OrdemCompraPesquisa::SpeedButton1Click(QObject*) {
    TF_OrdemCompra* lista = Lista();
    if (!lista) return;
    // A search started from the menu or the button may find text still being edited; it is taken
    // over here before any value is read.
    for (TDateEdit* e : {AdrockDateTimeEdit1, AdrockDateTimeEdit2}) e->DoExit();
    for (TNumEdit* e : {NumEdit6, NumEdit4, NumEdit5, NumEdit1}) e->commitText();
    TQuery* totais = lista->findChild<TQuery*>("Q_TotalOrdemCompra");
    std::vector<TQuery*> alvos{lista->MainTable};
    if (totais) alvos.push_back(totais);
    // Both queries are closed before the first parameter changes, so rows and totals do not stand
    // for different criteria.
    for (TQuery* q : alvos) q->Close();

    TQuery* linhas = lista->Q_Empresa;
    const bool temLinha = linhas->Active() && !linhas->IsEmpty();
    const QVariant empresa = temLinha ? linhas->FieldByName("CODIGO_EMPRESA")->Value() : QVariant(EmpresaAtual());
    const QVariant linha = temLinha ? linhas->FieldByName("ID_LINHA_PRODUCAO")->Value() : QVariant(0);
    // At most one rancher field normally holds a code; should both hold one, NumEdit1 decides and
    // nota becomes 1.
    double dono = 0;
    int nota = 0;
    if (codigo(NumEdit5) != 0) dono = proprietario;
    if (codigo(NumEdit1) != 0) {
        dono = proprietario;
        nota = 1;
    }
    const QVariant especie = DBLookupComboBox1->currentText().isEmpty() ? QVariant() : DBLookupComboBox1->KeyValue();
    const QDate inicio = AdrockDateTimeEdit1->Date();
    const QDate fim = AdrockDateTimeEdit2->Date();
    // Both dates must be valid, otherwise both are replaced: with only a start date typed,
    // DATA_INICIO and DATA_FIM are both the server's current day.
    const bool datas = inicio.isValid() && fim.isValid();
    const QDate servidor = DataHoraServidor().date();
    const bool selecionaData = CheckBox7->Checked();
    const int tipoData = RadioGroup1->ItemIndex();
    const QList<TCheckBox*> situacoes = Situacoes();
    for (TQuery* q : alvos) {
        auto set = [q](const char* nome, const QVariant& v) {
            // A parameter that one of the two queries does not declare is skipped, so the same
            // list of values serves both.
            if (TParam* p = q->Params().FindParam(QString::fromLatin1(nome))) p->setValue(v);
        };
        set("EMPRESA", empresa);
        set("ID_LINHA_PRODUCAO", linha);
        set("ASSESSOR", codigo(NumEdit4) != 0 ? assessor : 0.0);
        set("PROPRIETARIO", dono);
        set("PROPRIETARIO_NOTA", nota);
        set("ID_ESPECIE_GADO", especie.isNull() ? 0.0 : especie.toDouble());
        set("ID_ORDEM_COMPRA_GADO", codigo(NumEdit6));
        set("DATA_INICIO", QDateTime(datas ? inicio : servidor, QTime(0, 0)));
        set("DATA_FIM", QDateTime(datas ? fim : servidor, QTime(0, 0)));
        // With the date box ticked and item 1 chosen, ABATE is 1 and the other three are 0; with
        // the box clear all four are 0.
        for (int i = 0; i < 4; ++i) set(kTiposData[i], selecionaData && tipoData == i ? 1 : 0);
        for (int i = 0; i < 6; ++i) {
            const QString nome = QStringLiteral("SITUACAO%1").arg(i + 1);
            if (TParam* p = q->Params().FindParam(nome)) {
                // The type is set explicitly because the empty value of an unticked box carries
                // none.
                p->setDataType(ftString);
                p->setValue(situacoes[i]->Checked() ? QVariant(QString::fromLatin1(kSituacoes[i])) : QVariant());
            }
        }
    }
    for (TQuery* q : alvos) q->Open();
}

namespace purchase {

void ligaPesquisa(TF_OrdemCompra& lista, TQuery*) {
    lista.B_Pesquisa_Principal->OnClick = [&lista](QObject*) {
        // Only direct children are searched, so each list finds its own window and creates it on
        // the first click.
        auto* f = lista.findChild<TF_OrdemCompraPesquisa*>("F_OrdemCompraPesquisa", Qt::FindDirectChildrenOnly);
        if (!f) f = TForm::Create<TF_OrdemCompraPesquisa>(&lista);
        F_OrdemCompraPesquisa = f;
        QObject::connect(f, &QObject::destroyed, [f] {
            // The global may meanwhile point to another list's window, which must not be cleared.
            if (F_OrdemCompraPesquisa == f) F_OrdemCompraPesquisa = nullptr;
        });
        f->Show();
        f->raise();
    };
    lista.B_Pesquisa_Principal->setEnabled(true);
}

}  // namespace purchase
