#pragma once
// "Detalhes Serviços": the modal editor of one item of a manual outgoing note.
// Its controls carry the names of the engine's field-state map and only
// reflect it; typing writes the row, leaving a field runs the engine's exit,
// a look-up button (or F3 in its field) picks a code through the global
// look-up dialogs and runs the same exit.

#include "invoices/item/item_nota_avulsa.h"

#include <ui/form.h>

#include <QList>
#include <QVariantMap>
#include <functional>
#include <memory>

class QWidget;
class TPageControl;
class TSpeedButton;

class TF_Nota_Avulsa_Detalhe_Item : public TForm {
    Q_OBJECT
public:
    TF_Nota_Avulsa_Detalhe_Item(QWidget* owner, hostdb::Session& session);
    ~TF_Nota_Avulsa_Detalhe_Item() override;

    // Opens the item (Null: a new one) of a note and shows the form's state.
    void Abre(const QVariant& sequencialNotaSaida, const QVariant& sequencialItem);
    // The opener's defaults of a new item.
    std::function<void(invoices::NotaLinha&)> AfterInsert;
    invoices::ItemNotaAvulsa& item() { return *item_; }
    // Writes the map and the row into the controls.
    void reflete();

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void B_GravaClick();
    // Saves the item and starts a new one on the same note.
    void B_NovoClick();
    // The look-up of a button, as its click runs it.
    void Pesquisa(const QString& botao);

private:
    struct Ligacao {
        QWidget* controle;
        QString coluna;  // empty: a control without a field
    };
    // A labelled row of a page: the edit, its look-up button and a read-only
    // description beside it when asked.
    QWidget* campo(QWidget* pagina, const QString& legenda, const char* nome, const char* coluna, bool leitura = false,
                   const char* botao = nullptr, const char* descricao = nullptr);
    QWidget* edit(QWidget* pai, const char* nome, const char* coluna, bool leitura = false);
    QWidget* caixa(QWidget* pai, const char* nome, const char* legenda, const char* coluna);
    QWidget* modalidade(QWidget* pai, const char* nome, const char* coluna);
    TSpeedButton* botao(QWidget* pai, const char* nome, bool ligado = true);
    void sai(const QString& nome, QWidget* controle, const QString& coluna);
    void recusa(const invoices::RecusaNota& r);
    void foca(const QString& nome);
    bool alterado() const;

    std::unique_ptr<invoices::ItemNotaAvulsa> item_;
    QList<Ligacao> ligacoes_;
    TPageControl *paginas_ = nullptr, *subImpostos_ = nullptr, *subComplemento_ = nullptr, *subPatrimonio_ = nullptr;
    QVariantMap mostrado_;  // the row as the show left it
    bool refletindo_ = false;
};

extern TF_Nota_Avulsa_Detalhe_Item* F_Nota_Avulsa_Detalhe_Item;
