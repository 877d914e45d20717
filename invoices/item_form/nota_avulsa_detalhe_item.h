#pragma once
// "Detalhes Serviços": the modal editor of one item of a manual outgoing note.
// Its controls carry the names of the engine's field-state map and only
// reflect it; typing writes the row, leaving a field runs the engine's exit.

#include "invoices/item/item_nota_avulsa.h"

#include <ui/form.h>

#include <QList>
#include <memory>

class QWidget;
class TPageControl;

class TF_Nota_Avulsa_Detalhe_Item : public TForm {
    Q_OBJECT
public:
    TF_Nota_Avulsa_Detalhe_Item(QWidget* owner, hostdb::Session& session);

    // Opens the item (Null: a new one) of a note and shows the form's state.
    void Abre(const QVariant& sequencialNotaSaida, const QVariant& sequencialItem);
    invoices::ItemNotaAvulsa& item() { return *item_; }
    // Writes the map and the row into the controls.
    void reflete();

    void FormShow(QObject* Sender) override;
    void B_GravaClick();

private:
    struct Ligacao {
        QWidget* controle;
        QString coluna;  // empty: a control without a field
    };
    QWidget* edit(QWidget* pai, const char* nome, const char* coluna, bool leitura = false);
    QWidget* caixa(QWidget* pai, const char* nome, const char* legenda, const char* coluna);
    void sai(const QString& nome, QWidget* controle, const QString& coluna);
    void recusa(const invoices::RecusaNota& r);

    std::unique_ptr<invoices::ItemNotaAvulsa> item_;
    QList<Ligacao> ligacoes_;
    TPageControl *paginas_ = nullptr, *subImpostos_ = nullptr, *subComplemento_ = nullptr;
    bool refletindo_ = false;
};

extern TF_Nota_Avulsa_Detalhe_Item* F_Nota_Avulsa_Detalhe_Item;
