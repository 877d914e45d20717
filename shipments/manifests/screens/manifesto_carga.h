#pragma once
// "Emissão de Manifesto Carga ": a company's cargo manifests by situation;
// from here one is created, changed, deleted, printed, cancelled and
// returned to generated. The freight-bill list creates a manifest for its
// current bill through this list without showing it (`frete` 1).

#include "shipments/manifests/rules/manifesto_carga_regras.h"

#include "framework/forms/list_screen.h"

class TCheckBox;
class TDataSource;
class TDBLookupComboBox;
class TQuery;
class TRDprint;
class TUpdateSQL;
class TF_ManifestoCargaDetalhe;

class TF_ManifestoCarga : public fw::ListScreen<TF_EntryGrid2> {
    Q_OBJECT
public:
    explicit TF_ManifestoCarga(QWidget* owner = nullptr);
    ~TF_ManifestoCarga() override;

    TQuery *Q_ManifestoCarga, *Q_Empresa;
    TDataSource *DS_ManifestoCarga, *DS_Empresa;
    TUpdateSQL* upd_ManifestoCarga;
    TDBLookupComboBox* DBLookupComboBox1;
    TCheckBox *cbGeradas, *cbImpressos, *cbCancelados;
    TSpeedButton *B_Cancela, *B_Libera;
    TRDprint* RDprint;

    // 1 while the freight-bill list creates a manifest for its current bill.
    int frete = 0;
    // The bill a manifest made from the freight-bill list is for.
    QVariant id_frete_ctrc, numero_ctrc;
    // The number a new manifest was shown with: saved unchanged, it is taken again.
    qlonglong numero_proposto = 0;

    QVariant empresa() const;
    // The chosen company's city (the footer's).
    QString cidadeEmpresa() const;
    void Atualizar();
    void FormShow(QObject* Sender) override;
    void B_PrintClick(QObject* Sender) override;
    void B_CancelaClick(QObject* Sender);
    void B_LiberaClick(QObject* Sender);
    void Q_ManifestoCargaAfterScroll(TDataSet* DataSet);
    void Q_ManifestoCargaAfterInsert(TDataSet* DataSet);
    void Q_ManifestoCargaBeforePost(TDataSet* DataSet);

private:
    TF_ManifestoCargaDetalhe* Detalhe = nullptr;
};

namespace shipments {
// The manifest pages of a bill's rows on `p`, sent out; true when they went
// out (or there were none to send), false when the set-up was cancelled.
// The printer drops its pages on every failure.
bool ImprimeManifestoNaImpressora(TRDprint& p, const QList<QVariantMap>& linhas, const QString& cidade);
}  // namespace shipments
