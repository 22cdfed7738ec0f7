<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>FamilySpecimen</name>
    <message>
        <source>Your text</source>
        <translation>Ihr Text</translation>
    </message>
    <message>
        <source>The quick brown fox jumps over the lazy dog</source>
        <translation>Victor jagt zwölf Boxkämpfer quer über den großen Sylter Deich</translation>
    </message>
</context>
<context>
    <name>FontInfoTree</name>
    <message>
        <source>Styles and what their files say</source>
        <translation>Schriftschnitte und was ihre Dateien angeben</translation>
    </message>
    <message>
        <source>OpenType with PostScript outlines</source>
        <translation>OpenType mit PostScript-Konturen</translation>
    </message>
    <message>
        <source>TrueType outlines</source>
        <translation>TrueType-Konturen</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>Die Datei kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Full name</source>
        <translation>Vollständiger Name</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Schnitt</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Designer</source>
        <translation>Gestaltung</translation>
    </message>
    <message>
        <source>Maker</source>
        <translation>Hersteller</translation>
    </message>
    <message>
        <source>Licence</source>
        <translation>Lizenz</translation>
    </message>
    <message>
        <source>Licence address</source>
        <translation>Adresse der Lizenz</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Glyphs</source>
        <translation>Glyphen</translation>
    </message>
    <message>
        <source>Writing systems</source>
        <translation>Schriftsysteme</translation>
    </message>
</context>
<context>
    <name>InstallAction</name>
    <message>
        <source>Fonts cannot be installed or uninstalled here: %1</source>
        <translation>Schriften können hier nicht installiert oder deinstalliert werden: %1</translation>
    </message>
</context>
<context>
    <name>Waterfall</name>
    <message>
        <source>Waterfall</source>
        <translation>Wasserfall</translation>
    </message>
    <message>
        <source>%1: the file cannot be read.</source>
        <translation>%1: Die Datei kann nicht gelesen werden.</translation>
    </message>
</context>
</TS>
