#pragma once

class DataGrid;

// The activity's columns as every activity grid shows them, from "Etkinlik Adı"
// to "Özel Alan-2".
void addActivityColumns(DataGrid *grid);
// The "Durumu" tick of a completed activity.
void addActivityStateColumn(DataGrid *grid);
