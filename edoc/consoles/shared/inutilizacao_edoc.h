#pragma once
// "Inutilização": voids a range of NF-e or NFS-e numbers at the tax authority,
// through the component console's NF-e component or the document manager by
// the company's messenger, and lists the company's homologated voidings.

#include "framework/forms/detail_grid5.h"
#include "framework/routines/edoc_records.h"

class TComboBox;
class TDataSet;
class TDataSource;
class TDBEdit;
class TDBGrid;
class TQuery;
class TUpdateSQL;

class TF_Inutilizacao_eDoc : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Inutilizacao_eDoc(QWidget* owner = nullptr);

    // 0 NF-e, any other value NFS-e; set by the opener before showing.
    static void setarTipoInutilizacao(double pnota_servico_eletronica);
    static double tipoInutilizacao();
    static void setarProtocolo(const QString& numero_protocolo);
    static void setarRetorno(const QString& retorno_edoc);
    static QString protocolo();
    static QString retorno();

    void FormShow(QObject* Sender) override;
    void B_GravaClick(QObject* Sender) override;
    void Q_inutilizacaoEdocAfterInsert(TDataSet* DataSet);

    void inutiliza();
    void enviarInutilizacao(const QString& numeroInicial, const QString& numeroFinal, const QVariant& codigoEmpresa,
                            const QString& serie, const QString& justificativa);
    void validaException(const QString& retorno);
    void validaRetornoInutilizacao(const QString& retorno);
    void gravarXmlInutilizacao(const QVariant& id, const QString& xml);

    TQuery *Q_Inutilizacoes, *Q_inutilizacaoEdoc;
    TUpdateSQL* upd_inutilizacaoEdoc;
    TDataSource *DS_Inutilizacoes, *DS_inutilizacoesEdoc;
    TDBEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4;
    TComboBox* cmbOperacao;
    TDBGrid* cxGrid1;
    QString ServerURL;  // the manager's base address during a manager voiding

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Writes the typed row (and its XML) in one transaction, then reads both queries again.
    void gravarInutilizacao(const QString& xml);
    void reabrir();
};

namespace edoc {
void registraTelaInutilizacao();
}
