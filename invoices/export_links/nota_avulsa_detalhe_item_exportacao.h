#pragma once
// "Detalhes Serviços Exportação": the record editors of one export link of a
// manual note's item, on the item form's link datasets. The entry-note
// editor links an entry note bought for export, the remittance editor an
// outgoing note that formed the export batch; leaving the note key checks it
// and fills the note's columns, F3 or the button beside it looks it up.

#include "framework/forms/detail_grid5.h"
#include "invoices/item/item_nota_avulsa.h"

#include <hostdb/hostdb.h>

#include <QVariant>

class TDataSource;
class TDBEdit;
class TQuery;

namespace invoices {
// A generation-5 look-up with the item's parameters bound to its query;
// Null when cancelled.
QVariant Pesquisa5(QWidget* owner, const PesquisaItem& p);
}  // namespace invoices

// What both editors share: the fields of a link and the key's look-up.
class TF_NotaAvulsaExportacaoBase : public TF_DetailGrid5 {
    Q_OBJECT
public:
    // The item's product code and key, set by the item form.
    QString codigoProduto;
    QVariant sequencialItem;

    TDataSource* DS_MainTable;
    TDBEdit* DBEditRE;  // "Número R.E."
    TDBEdit* DBEditChave;  // the note key
    TSpeedButton* btnPesquisaNota;
    TDBEdit* DBEditqtd;  // "Quantidade Exportada"

    void FormShow(QObject* Sender) override;
    // Leaving the key; a refusal warns, keeps the typed key and aborts.
    virtual void DBEditChaveExit(QObject* Sender) = 0;
    void btnPesquisaNotaClick(QObject* Sender);

protected:
    TF_NotaAvulsaExportacaoBase(QWidget* owner, hostdb::Session& s, TQuery* links, const char* nomeChave,
                                const char* colunaChave, const char* legendaChave,
                                std::initializer_list<std::pair<const char*, const char*>> mostrados);
    virtual invoices::PesquisaItem pesquisa() = 0;
    // The refusal's warning, the focus back in the key, a silent abort.
    [[noreturn]] void recusa(const invoices::RecusaNota& r);
    hostdb::Session& s_;
    QString colunaChave_;
};

class TF_Nota_Avulsa_Detalhe_item_exportacao : public TF_NotaAvulsaExportacaoBase {
    Q_OBJECT
public:
    TF_Nota_Avulsa_Detalhe_item_exportacao(QWidget* owner, hostdb::Session& s, TQuery* Q_ItemExportacao);
    ~TF_Nota_Avulsa_Detalhe_item_exportacao() override;
    void DBEditChaveExit(QObject* Sender) override;

protected:
    invoices::PesquisaItem pesquisa() override;
};

class TF_NotaAvulsaDetalheItemExportacaoRemessa : public TF_NotaAvulsaExportacaoBase {
    Q_OBJECT
public:
    TF_NotaAvulsaDetalheItemExportacaoRemessa(QWidget* owner, hostdb::Session& s, TQuery* Q_ItemExportacaoSaida);
    ~TF_NotaAvulsaDetalheItemExportacaoRemessa() override;
    void FormShow(QObject* Sender) override;
    void DBEditChaveExit(QObject* Sender) override;
    // The remittance key when the editor was shown.
    QVariant vOldSequencialNotaSaida;

protected:
    invoices::PesquisaItem pesquisa() override;
};

extern TF_Nota_Avulsa_Detalhe_item_exportacao* F_Nota_Avulsa_Detalhe_item_exportacao;
extern TF_NotaAvulsaDetalheItemExportacaoRemessa* F_NotaAvulsaDetalheItemExportacaoRemessa;
