import { render } from 'preact';
import { App } from './app/App';
import { ServicesContext, startServices } from './app/services';
import './styles/base.css';
import './styles/layout.css';
import './styles/widgets.css';
import './styles/panel.css';

render(
  <ServicesContext.Provider value={startServices()}>
    <App />
  </ServicesContext.Provider>,
  document.getElementById('app')!,
);
