#pragma once
// The condition filter of the generation-2 lists: a condition the user
// writes, helped by operator buttons that append typed values in the form
// of the chosen field (quoted text, checked numbers and dates), and a sort
// page; OK builds a new query text around the list's base text and tries it
// before handing it over.

#include "framework/forms/filter.h"
#include "framework/forms/framework_dialogs.h"

#include <vector>

class QListWidget;
class TQuery;

class TF_FiltroGlobal : public TFilter {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal(QWidget* owner = nullptr);

    TPageControl* PageControl1;
    TTabSheet* TabSheet1;  // "Critério de Seleção"
    TTabSheet* TabSheet2;  // "Classificação"
    QListWidget* ListBox1;  // fields of the condition
    TMemo* MemoWhere;  // "Critério"
    TButton* B_Limpar;
    TButton* B_Restaurar;
    TGroupBox* GroupBox1;  // "Operadores"
    TButton* B_Igual;
    TButton* B_Diferente;
    TButton* B_Menor;
    TButton* B_Maior;
    TButton* B_MenorIgual;
    TButton* B_MaiorIgual;
    TButton* B_Iniciado;
    TButton* B_Contendo;
    TButton* B_Finalizado;
    TButton* B_Periodo;
    TButton* B_E;
    TButton* B_OU;
    TButton* B_AbreParenteses;
    TButton* B_FechaParenteses;
    QListWidget* ListBox2;  // fields that can be sorted by
    QListWidget* ListBox3;  // "Classificar por"
    TCheckBox* CheckBox1;  // "Decrescente"
    TButton* B_Adiciona;
    TButton* B_Remove;
    TQuery* Query1;

    QString SQLCommand;
    QString ResultCommand;
    std::vector<fw::FiltroGlobalParametro> ParametersValues;
    int ParametersCount = 0;
    QString Valor;
    QString SQL_MAINTABLE;
    QString CONDICAO_EXTRA;

    // The sort list ("Classificar por") as comma text.
    QString ClassificarPor() const;
    void setClassificarPor(const QString& commaText);

    // The new query text after OK (or at once with Oculto); otherwise the
    // target's current text.
    QString Filtro(TQuery*& MainTable, bool Oculto);

    void B_OKClick(QObject* Sender) override;

private:
    // Builds ResultCommand and tries it; false (with the message shown) when it fails.
    bool monta();
    QString campoEscolhido() const;
    // A typed value in the form of the chosen field's class.
    QString formata(const QString& campo, const QString& valor) const;
    void acrescenta(const QString& texto);
    void comparacao(const QString& titulo, const QString& operador);
    void semelhanca(TButton* botao, bool antes, bool depois);
    void periodo();
    void adiciona();
    void remove();

    TQuery* MTable = nullptr;
    QString StrWhere;
};

namespace fw {
// Runs the condition filter for a generation-2 list: the dialog is made,
// given what the list kept, run on the target and freed.
FiltroGlobalResposta executaFiltroGlobal(TQuery*& MainTable, const FiltroGlobalPedido& pedido);
}  // namespace fw
