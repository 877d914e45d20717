#pragma once
// The "Acerto" tab of the note editor: the settlements of an automatic note,
// added, changed and deleted in their dialog; a posted settlement writes the
// note's advance and FUNRURAL entries and its ICMS of origin.

#include <QObject>

class TDataSet;
class TF_NotaEntradaDetalhe;
class TSpeedButton;
class TUpdateSQL;

class TAcertosNota : public QObject {
    Q_OBJECT
public:
    explicit TAcertosNota(TF_NotaEntradaDetalhe* editor);

    TSpeedButton* SpeedButton31;  // "Inclui Item na Oferta"
    TSpeedButton* SpeedButton26;  // "Altera Item da Oferta"
    TSpeedButton* SpeedButton30;  // "Exclui Item da Oferta"
    TUpdateSQL* Upd_Acerto;

    void SpeedButton31Click(QObject* Sender);
    void Q_AcertoAfterInsert(TDataSet* DataSet);
    void Q_AcertoAfterPost(TDataSet* DataSet);
    void Q_AcertoBeforeDelete(TDataSet* DataSet);
    void Q_AcertoAfterOpen(TDataSet* DataSet);
    // After the editor's show: the actions follow its read-only state.
    void Habilita();
    void Reabre();

private:
    TF_NotaEntradaDetalhe* editor_;
};
