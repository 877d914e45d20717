/*
 * Turns the search form into the three queries of the billing list that owns it. A search commits
 * the typed fields, checks the date range, restores each query's saved text, replaces the filter
 * markers unless the list's CheckBox1 is ticked, binds the same values in all three and then opens
 * them. Adviser and rancher are typed as codes but searched by entity ID, which verificaEntidade
 * resolves when the field is left or a lookup returns. The shortcuts window is reached from here
 * only after the settlement login.
 */
#include "billing/list/faturamento_pesquisa.h"

#include "billing/list/faturamento_entrada.h"
#include "billing/list/faturamento_entrada_atalhos.h"
#include "framework/logins/login_faturamento.h"

#include "framework/search/pesquisa_global5.h"
#include "framework/routines/text_sql.h"
#include "framework/routines/u_karvo_lookups.h"

#include <data/data.h>
#include <hostdb/clock.h>
#include <ui/dbcontrols.h>
#include <ui/lang.h>
#include <ui/services.h>

namespace {

// Both markers must match the texts in billing::sql character for character.
const QString kFiltro = QStringLiteral("/*FILTRO*/");
const QString kFiltro2 = QStringLiteral("/*FILTRO2*/");
// Refers to the order through the alias C, which the three texts share.
const QString kNotasProdutor = QStringLiteral(
    "AND EXISTS(SELECT * FROM KARVO_PEC.NOTA_FISCAL_PRODUTOR WHERE NOTA_FISCAL_PRODUTOR.ID_ORDEM_COMPRA_GADO = "
    "C.ID_ORDEM_COMPRA_GADO)");
const QString kAcertoComNota = QStringLiteral("and a.situacao_acerto = 'C'");

// An empty field counts as 0, the value that the SQL and verificaEntidade take as "no filter".
int codigo(const TNumEdit* e) { return e->Value().isNull() ? 0 : e->Value().toInt(); }

}  // namespace

TF_FaturamentoPesquisa::TF_FaturamentoPesquisa(QWidget* owner) : TCF_OrdemCompraPesquisa(owner) {
    setObjectName("F_FaturamentoPesquisa");
    setCaption("Pesquisa Ordens de Compra");
    Label3->setCaption("Pecuarista");
    for (QWidget* w : std::initializer_list<QWidget*>{Label4, NumEdit1, SpeedButton4, Label8}) w->setVisible(false);
    // The situation is fixed to CheckBox3: the user may untick it but cannot tick another.
    for (TCheckBox* b : Situacoes()) {
        b->setChecked(b == CheckBox3);
        b->setEnabled(b == CheckBox3);
    }
    const QDate hoje = hostdb::clock::today();
    AdrockDateTimeEdit1->setDate(hoje);
    AdrockDateTimeEdit2->setDate(hoje);

    SpeedButton1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    Localizar1->OnClick = [this](QObject* s) { SpeedButton1Click(s); };
    SpeedButton2->OnClick = [this](QObject* s) { SpeedButton2Click(s); };
    SpeedButton3->OnClick = [this](QObject* s) { SpeedButton3Click(s); };
    NumEdit4->OnExit = [this](QObject* s) { NumEdit4Exit(s); };
    NumEdit5->OnExit = [this](QObject* s) { NumEdit5Exit(s); };
    NumEdit4->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) SpeedButton2->Click();
    };
    NumEdit5->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) SpeedButton3->Click();
    };
    CheckBox7->OnClick = [this](QObject* s) { CheckBox7Click(s); };
    Atalhos1 = fw::menuItem(PopupMenu1, "Atalhos1", "Atalhos", "Ctrl+Shift+F1");
    Atalhos1->setVisible(false);
    Atalhos1->OnClick = [this](QObject* s) { Atalhos1Click(s); };

    siLang_F_FaturamentoPesquisa = fw::translator(this, "siLang_F_FaturamentoPesquisa");
    fw::caption(siLang_F_FaturamentoPesquisa, "F_FaturamentoPesquisa",
                {"Pesquisa Ordens de Compra", "Búsqueda Órdenes de Compra", "Purchase Order Search"});
    fw::caption(siLang_F_FaturamentoPesquisa, "Label3", {"Pecuarista", "Ganadero", "Rancher"});
    fw::caption(siLang_F_FaturamentoPesquisa, "Atalhos1", {"Atalhos", "Atajos", "Shortcuts"});
}

TF_FaturamentoEntrada* TF_FaturamentoPesquisa::Lista() const { return qobject_cast<TF_FaturamentoEntrada*>(Owner()); }

void TF_FaturamentoPesquisa::Prepara() { AbreConsultas(); }

// Clears the species, adviser and rancher filters at each show; the dates, the situations and the
// order number are left as they were.
void TF_FaturamentoPesquisa::FormShow(QObject*) {
    if (!Q_EspecieGado->Active()) Q_EspecieGado->Open();
    DBLookupComboBox1->setKeyValue(0);
    NumEdit4->setValue(0);
    NumEdit5->setValue(0);
    Label6->setCaption({});
    Label7->setCaption({});
}

void TF_FaturamentoPesquisa::CheckBox7Click(QObject*) { SelecionaData(); }

void TF_FaturamentoPesquisa::SpeedButton1Click(QObject*) {
    TF_FaturamentoEntrada* lista = Lista();
    if (!lista) return;
    // What is being typed reaches the fields first.
    for (TDateEdit* e : {AdrockDateTimeEdit1, AdrockDateTimeEdit2}) e->DoExit();
    for (TNumEdit* e : {NumEdit6, NumEdit4, NumEdit5}) e->commitText();
    const QDate inicio = AdrockDateTimeEdit1->Date();
    const QDate fim = AdrockDateTimeEdit2->Date();
    // Tested before any query is closed, so a refused range leaves the current list on screen.
    // Equal dates pass and search a single day.
    if (inicio.isValid() && fim.isValid() && inicio > fim) {
        MessageDlg("Data Inicial não pode ser maior que a Data Final!", mtWarning, mbOK);
        Abort();
    }

    struct Alvo {
        TQuery* query;
        const QStringList& texto;
    };
    const Alvo alvos[] = {{lista->MainTable, lista->MainTableOld},
                          {lista->Q_TotalOrdemCompra, lista->Q_TotalOrdemCompraOld},
                          {lista->Q_TotalGeral, lista->Q_TotalGeralOld}};
    // Each search starts again from the saved text, because an earlier one may have replaced the
    // markers and they could not be found a second time.
    for (const Alvo& a : alvos) {
        a.query->Close();
        a.query->SQL().Assign(a.texto);
    }
    // With the box ticked the markers stay as SQL comments and orders without producer notes are
    // listed too. Unticked, the orders need a producer note and the settlement values count only
    // settlements in situation 'C'.
    if (!lista->CheckBox1->Checked())
        for (const Alvo& a : alvos) {
            SubstituiTextoSQL(*a.query, kFiltro, kNotasProdutor);
            SubstituiTextoSQL(*a.query, kFiltro2, kAcertoComNota);
        }

    const QVariant empresa = lista->Q_Empresa->Active() ? lista->Q_Empresa->FieldByName("CODIGO_EMPRESA")->Value()
                                                        : QVariant();
    const bool selecionaData = CheckBox7->Checked();
    const int tipoData = RadioGroup1->ItemIndex();
    static const char* const kSituacoes[] = {"PE", "FE", "RE", "AC", "AP", "CA"};
    const QList<TCheckBox*> situacoes = Situacoes();
    const QVariant especie = DBLookupComboBox1->KeyValue();
    // The three queries get identical values, otherwise the totals would describe other orders
    // than the list.
    for (const Alvo& a : alvos) {
        TQuery* q = a.query;
        q->ParamByName("EMPRESA")->setValue(empresa);
        // The typed code only decides whether to filter; the bound value is the resolved ID.
        // Clearing the field leaves the old ID in assessor, so testing the ID instead would keep
        // filtering by the previous adviser.
        q->ParamByName("ASSESSOR")->setAsFloat(codigo(NumEdit4) != 0 ? assessor : 0);
        q->ParamByName("PROPRIETARIO")->setAsFloat(codigo(NumEdit5) != 0 ? proprietario : 0);
        q->ParamByName("ID_ESPECIE_GADO")->setAsFloat(especie.isNull() ? 0 : especie.toDouble());
        q->ParamByName("ID_ORDEM_COMPRA_GADO")->setAsFloat(codigo(NumEdit6));
        // The type is set explicitly because the value may be null, which carries none.
        for (const char* p : {"DATA_INICIO", "DATA_FIM"}) q->ParamByName(p)->setDataType(ftDateTime);
        q->ParamByName("DATA_INICIO")->setValue(inicio.isValid() ? QVariant(inicio.startOfDay()) : QVariant());
        q->ParamByName("DATA_FIM")->setValue(fim.isValid() ? QVariant(fim.startOfDay()) : QVariant());
        const char* const tipos[] = {"ORDEM_COMPRA", "ABATE", "FECHAMENTO", "EMISSAO"};
        // The names follow the order of RadioGroup1's items. With CheckBox7 ticked and item 2
        // chosen, FECHAMENTO gets 1 and the others 0; with it unticked all four are 0 and the
        // dates are ignored.
        for (int i = 0; i < 4; ++i) q->ParamByName(tipos[i])->setAsInteger(selecionaData && tipoData == i ? 1 : 0);
        // Situacoes() and kSituacoes must keep the same order. If only the third box is ticked,
        // SITUACAO3 is 'RE' and the other five are null, which IN never matches; with no box
        // ticked no order is found.
        for (int i = 0; i < 6; ++i) {
            TParam* p = q->ParamByName(QStringLiteral("SITUACAO%1").arg(i + 1));
            p->setDataType(ftString);
            p->setValue(situacoes[i]->Checked() ? QVariant(QString::fromLatin1(kSituacoes[i])) : QVariant());
        }
    }
    for (const Alvo& a : alvos) a.query->Open();
}

// Resolves a typed code into an entity ID and checks that the entity has the wanted role. Code 0
// returns early without touching id. A refused entity does overwrite id, but the field goes back
// to 0, so the search ignores it.
void TF_FaturamentoPesquisa::verificaEntidade(TNumEdit* edit, TLabel* nome, double& id, const char* tipo,
                                              const QString& recusa) {
    edit->commitText();
    const int code = codigo(edit);
    if (code == 0) {
        nome->setCaption("<Todos>");
        return;
    }
    id = Entidade(edit, nome);
    if (Relacionada(id, tipo)) return;
    MessageDlg(recusa, mtInformation, mbOK);
    edit->setValue(0);
    nome->setCaption({});
    edit->setFocus();
}

void TF_FaturamentoPesquisa::NumEdit4Exit(QObject*) {
    verificaEntidade(NumEdit4, Label6, assessor, "Assessor", "O Código selecionado não é um assessor válido! ");
}

void TF_FaturamentoPesquisa::NumEdit5Exit(QObject*) {
    verificaEntidade(NumEdit5, Label7, proprietario, "Pecuarista", "O Código selecionado não é um pecuarista válido! ");
}

void TF_FaturamentoPesquisa::pesquisaEntidade(TNumEdit* edit, const char* tipo) {
    edit->setFocus();
    if (!Q_Tipo_Entidade->Active()) Q_Tipo_Entidade->Open();
    // The column named after the role holds that role's type ID. Converting it to a number means
    // only digits reach the concatenated SQL; text that is not a number becomes 0.
    const QString tipoId = Q_Tipo_Entidade->FieldByName(tipo)->AsString();
    const QString sql =
        "SELECT DISTINCT E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ\n"
        "  FROM KARVO_VEN.ENTIDADE E, KARVO_VEN.RELACIONAMENTO_ENTIDADE R\n"
        " WHERE R.ID_ENTIDADE = E.ID_ENTIDADE\n"
        "   AND R.ID_TIPO_ENTIDADE = " +
        QString::number(tipoId.toLongLong());
    const QVariant escolhido = fw::pesquisaGlobal5(this, sql, 1, 2, 1);
    // Null means nothing was picked, and the field keeps its earlier code.
    if (escolhido.isNull()) return;
    edit->setValue(escolhido);
    // The focus is still in the field, so its exit check is called directly to fill in the name
    // and the ID at once.
    if (edit == NumEdit4)
        NumEdit4Exit(edit);
    else
        NumEdit5Exit(edit);
}

void TF_FaturamentoPesquisa::SpeedButton2Click(QObject*) { pesquisaEntidade(NumEdit4, "Assessor"); }

void TF_FaturamentoPesquisa::SpeedButton3Click(QObject*) { pesquisaEntidade(NumEdit5, "Pecuarista"); }

void TF_FaturamentoPesquisa::Atalhos1Click(QObject*) {
    // The shortcuts are privileged: this path asks for the settlement login too.
    TF_FaturamentoEntrada* lista = Lista();
    if (!lista || !billing::loginFaturamento(this)) return;
    // The buttons are set before the window appears; raise() brings it forward when it was already
    // open behind others.
    lista->PreparaAtalhos();
    lista->F_FaturamentoEntradaAtalhos->Show();
    lista->F_FaturamentoEntradaAtalhos->raise();
}
