-- The slaughter record of a weighing, looked up by the weighing (the
-- waybills join it per weighing).
CREATE INDEX KARVO_PEC.IX_REGISTRO_ABATE_PESAGEM ON KARVO_PEC.REGISTRO_ABATE (ID_CARCACA_PESAGEM);
