#pragma once
// "Tributação Nota Avulsa": the modal editor of one outgoing tax line of a
// manual note. Its controls carry the line's names; leaving a field runs the
// engine's rule and the form shows the state it leaves. The save checks the
// line and stores it; closing with changes asks first.

#include "invoices/tax_lines/tributacao_nota_avulsa.h"

#include <ui/form.h>

#include <QList>
#include <QVariantMap>

class TEdit;
class TLabel;
class TRadioGroup;
class TSpeedButton;

class TF_Nota_Avulsa_Detalhe_Tributacao : public TForm {
    Q_OBJECT
public:
    TF_Nota_Avulsa_Detalhe_Tributacao(QWidget* owner, hostdb::Session& session);
    ~TF_Nota_Avulsa_Detalhe_Tributacao() override;

    invoices::ContextoTributacao ctx;
    QString ufEmpresaNota;  // UF_EMPRESA of the note row, for the nature look-up
    invoices::NotaLinha linha;
    invoices::EstadoTributacao estado;

    // The line to edit (a new one when `l.insercao`).
    void Abre(const invoices::NotaLinha& l);
    void reflete();

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void B_GravaClick();
    void DBEdit1Exit();  // nature of operation
    void DBEdit3Exit();  // tax type
    void DBEdit5Exit();  // rate
    void AdrockDBRadioGroup2Exit();
    void AdrockDBRadioGroup2Click();
    void b_nopClick();
    void b_impostoClick();

    TEdit *DBEdit1, *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit2, *DBEdit6, *DBEdit7, *NOME_NATUREZA_OPERACAO,
        *DESCRICAO_TIPO_IMPOSTO;
    TSpeedButton *b_nop, *b_imposto;
    TRadioGroup* AdrockDBRadioGroup2;
    TLabel* Label4;

private:
    hostdb::Session& s_;
    struct Ligacao {
        TEdit* edit;
        QString coluna;
    };
    QList<Ligacao> ligacoes_;
    QVariantMap mostrado_;
    bool refletindo_ = false;
    TEdit* edit(QWidget* pai, const char* nome, const char* coluna, bool leitura = false);
    void leCampos();  // what is typed reaches the row
    void recusa(const invoices::RecusaNota& r);
    bool alterado() const;
};

extern TF_Nota_Avulsa_Detalhe_Tributacao* F_Nota_Avulsa_Detalhe_Tributacao;
