#pragma once
// Choosing in a look-up dialog with the mouse: a click on the row whose
// column holds the value, then on "OK".

#include "framework/search/pesquisa_global5.h"

#include <data/data.h>
#include <ui/controls.h>
#include <ui/dbgrid.h>

#include <gtest/gtest.h>

#include <QTest>

namespace karvo_test {

inline void escolheComMouse(TF_PesquisaGlobal5& s, const QString& coluna, const QVariant& valor) {
    ASSERT_TRUE(s.Query->Locate(coluna, valor)) << coluna.toStdString() << " = " << valor.toString().toStdString();
    const int linha = s.Query->RecNo() - 1;
    QTest::mouseClick(s.Grid->viewport(), Qt::LeftButton, {},
                      s.Grid->visualRect(s.Grid->model()->index(linha, 0)).center());
    QTest::mouseClick(s.B_OK, Qt::LeftButton);
}

}  // namespace karvo_test
