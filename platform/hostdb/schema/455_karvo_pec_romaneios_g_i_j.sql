-- The weighing waybills G, I and J: the weight discount of a carcass
-- quality, in percent.
ALTER TABLE KARVO_PEC.QUALIDADE_CARCACA ADD (PERCENTUAL_DESCONTO_PESO NUMBER(7,4) DEFAULT 0);
