// "&Bônus" of the settlement header: the order's bonuses, for an employee
// with the right.
#include "billing/settlement/faturamento_detalhe.h"

#include "billing/bonuses/bonus.h"

#include <data/data.h>
#include <ui/guard.h>
#include <ui/services.h>

void TF_FaturamentoDetalhe::HabilitaBonus() { B_Bonus->setEnabled(Q_Acerto->Active() && Q_Acerto->IsEmpty()); }

void TF_FaturamentoDetalhe::B_BonusClick(QObject*) {
    // The employee row of the connected user, compared equal.
    Q_Funcionario->Close();
    Q_Funcionario->Open();
    if (Q_Funcionario->IsEmpty() || Q_Funcionario->FieldByName("ALTERAR_PROGRAMA_BONUS")->AsInteger() != 1) {
        MessageDlg(QString::fromUtf8("Funcionário sem permissão para esta Operação!"), mtError, mbOK);
        Abort();
    }
    auto* f = TForm::Create<TF_Bonus>(this);
    struct Libera {
        TF_Bonus* f;
        ~Libera() { f->Free(); }
    } libera{f};
    f->OrdemCompra = OrdemCompra();
    f->ShowModal();
}
